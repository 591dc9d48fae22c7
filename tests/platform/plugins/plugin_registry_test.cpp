/*
 * Registers fake plug-ins under names and checks how the registry hands them back by name and
 * interface, and in which order it destroys them. registerFakes fills a fresh registry with
 * window, tray and hotkeys, and the expected lists depend on that order. Lookups go through find,
 * which answers null on a mismatch, or require, which throws an error whose message is compared
 * word for word.
 */
#include "platform/plugins/plugin_registry.h"

#include <QObject>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

using namespace varnette::plugins;

namespace fakes {

// Two plug-in interfaces in the form the host answers them, and fakes of them.
class WindowPlugin : public QObject {
    Q_OBJECT
public:
    virtual QCoro::Task<bool> isMaximized() = 0;
Q_SIGNALS:
    void moved();
};

class TrayPlugin : public QObject {
    Q_OBJECT
public:
    virtual void setToolTip(const QString& text) = 0;
};

class FakeWindow : public WindowPlugin {
    Q_OBJECT
public:
    QCoro::Task<bool> isMaximized() override { co_return false; }
};

class FakeTray : public TrayPlugin {
    Q_OBJECT
public:
    void setToolTip(const QString& text) override { toolTip = text; }
    QString toolTip;
};

PluginRegistry& registerFakes(PluginRegistry& registry) {
    registry.registerPlugin(QStringLiteral("window"), std::make_unique<FakeWindow>());
    registry.registerPlugin(QStringLiteral("tray"), std::make_unique<FakeTray>());
    // A second FakeTray under another name is accepted: names have to be unique, classes do not.
    registry.registerPlugin(QStringLiteral("hotkeys"), std::make_unique<FakeTray>());
    return registry;
}

TEST(PluginRegistry, KeepsTheRegistrationOrderAndRefusesATakenName) {
    PluginRegistry registry;
    registerFakes(registry);
    FakeTray* tray = registry.find<FakeTray>(u"tray");

    try {
        registry.registerPlugin(QStringLiteral("tray"), std::make_unique<FakeTray>());
        FAIL() << "expected a DuplicatePluginError";
    } catch (const DuplicatePluginError& error) {
        EXPECT_EQ(error.message(), "a plug-in named \"tray\" is already registered");
    }
    EXPECT_EQ(registry.names(), (QStringList{"window", "tray", "hotkeys"}));
    // The refused call must leave the first tray in place, so the pointer taken before it still
    // matches.
    EXPECT_EQ(registry.find<TrayPlugin>(u"tray"), tray);
}

TEST(PluginRegistry, LooksUpByNameAndInterface) {
    PluginRegistry registry;
    registerFakes(registry);
    auto& window = registry.require<WindowPlugin>(u"window");

    EXPECT_EQ(registry.find<WindowPlugin>(u"window"), &window);
    // The name exists but its object is not a TrayPlugin; find gives the same null as for an
    // unknown name, and only require tells the two apart.
    EXPECT_EQ(registry.find<TrayPlugin>(u"window"), nullptr);
    EXPECT_EQ(registry.find<WindowPlugin>(u"screen"), nullptr);

    try {
        // The message holds the class names with their namespace, so renaming fakes or its classes
        // changes the expected text.
        registry.require<TrayPlugin>(u"window");
        FAIL() << "expected a WrongPluginTypeError";
    } catch (const WrongPluginTypeError& error) {
        EXPECT_EQ(error.message(),
                  "the plug-in \"window\" is a fakes::FakeWindow, not a fakes::TrayPlugin");
    }
    try {
        registry.require<WindowPlugin>(u"screen");
        FAIL() << "expected a MissingPluginError";
    } catch (const MissingPluginError& error) {
        EXPECT_EQ(error.message(), "no plug-in named \"screen\" is registered");
    }
}

TEST(PluginRegistry, ClearDestroysNewestFirstAndFreesTheNames) {
    PluginRegistry registry;
    registerFakes(registry);
    QStringList destroyed;
    for (const QString& name : registry.names()) {
        // Looking up as QObject matches each plug-in whatever its interface. The lambda copies the
        // name because it runs during clear, when the loop variable is gone.
        QObject::connect(registry.find<QObject>(name), &QObject::destroyed,
                         [&destroyed, name] { destroyed << name; });
    }

    registry.clear();

    EXPECT_EQ(destroyed, (QStringList{"hotkeys", "tray", "window"}));
    EXPECT_TRUE(registry.names().isEmpty());
    registry.registerPlugin(QStringLiteral("window"), std::make_unique<FakeWindow>());
    EXPECT_NE(registry.find<WindowPlugin>(u"window"), nullptr);
}

} // namespace fakes

#include "plugin_registry_test.moc"
