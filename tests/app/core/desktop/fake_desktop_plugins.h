/*
 * Plays the desktop side of the lifecycle in memory: commands change public fields, which a test
 * may also set directly, and signals come from close(), destroy() or the test itself. The window
 * and the tray append to a QStringList owned by the test, which must outlive them. A few window
 * calls, such as minimize() and setSize(), change state without a log entry, so an exact log
 * comparison does not show them. The screens are a plain list, read afresh on each call.
 */
#pragma once

// Fakes of the window manager, the tray and the screens: they record every call in one log, so
// a test can check the order in which the lifecycle drives them.
#include "app/core/host_plugins/screen_info_plugin.h"
#include "app/core/host_plugins/tray_plugin.h"
#include "app/core/host_plugins/window_manager_plugin.h"

#include <QStringList>

namespace varnette::app::testing {

// Setting a field or calling setPosition() emits no signal, so a test that wants a move or a
// resize noticed has to emit it as well.
class FakeWindowManager : public WindowManagerPlugin {
public:
    explicit FakeWindowManager(QStringList& log)
        : m_log(log) {}

    void attachWindow(QWindow*) override { m_log << QStringLiteral("attachWindow"); }
    // Calls back before returning, so the steps that show the window follow this entry in the log
    // without the event loop having to run.
    void waitUntilReadyToShow(WindowShowOptions options, std::function<void()> whenReady) override {
        shownWith = options;
        m_log << QStringLiteral("waitUntilReadyToShow");
        whenReady();
    }
    void show() override {
        m_log << QStringLiteral("show");
        visible = true;
    }
    void hide() override {
        m_log << QStringLiteral("hide");
        visible = false;
    }
    void focus() override { m_log << QStringLiteral("focus"); }
    // A minimised window counts as hidden even though `visible` stays true. show() alone does not
    // change that; restore() has to clear the flag.
    bool isVisible() const override { return visible && !minimizedNow; }
    bool isMinimized() const override { return minimizedNow; }
    bool isMaximized() const override { return maximizedNow; }
    void minimize() override { minimizedNow = true; }
    void restore() override {
        m_log << QStringLiteral("restore");
        minimizedNow = false;
    }
    void maximize() override {
        m_log << QStringLiteral("maximize");
        maximizedNow = true;
    }
    void unmaximize() override { maximizedNow = false; }
    QPointF position() const override { return positionNow; }
    QSizeF size() const override { return sizeNow; }
    void setPosition(QPointF position) override {
        m_log << QStringLiteral("setPosition %1,%2").arg(position.x()).arg(position.y());
        positionNow = position;
    }
    void setSize(QSizeF size) override { sizeNow = size; }
    void center() override { m_log << QStringLiteral("center"); }
    // The bool is printed as 1 or 0, hence "setPreventClose 1" in the expected logs. The flag is
    // only recorded: close() emits its signal either way.
    void setPreventClose(bool prevent) override {
        m_log << QStringLiteral("setPreventClose %1").arg(prevent);
        preventClose = prevent;
    }
    // Only asks, as the close button does; what becomes of the window is up to whoever listens.
    void close() override { Q_EMIT closeRequested(); }
    void startDragging() override {}
    // The entry is logged before the signal, so a listener to windowGone finds "destroy" already
    // in the log.
    void destroy() override {
        m_log << QStringLiteral("destroy");
        Q_EMIT windowGone();
    }

    std::optional<WindowShowOptions> shownWith;
    bool visible = false;
    bool minimizedNow = false;
    bool maximizedNow = false;
    bool preventClose = false;
    QPointF positionNow{100, 80};
    QSizeF sizeNow{1200, 800};

private:
    QStringList& m_log;
};

class FakeTray : public TrayPlugin {
public:
    explicit FakeTray(QStringList& log)
        : m_log(log) {}

    bool isAvailable() const override { return available; }
    void setIcon(QByteArray imageBytes) override {
        m_log << QStringLiteral("setIcon");
        icon = imageBytes;
    }
    void setToolTip(QString text) override {
        m_log << QStringLiteral("setToolTip");
        toolTip = text;
    }
    void setContextMenu(QList<TrayMenuEntry> entries) override {
        m_log << QStringLiteral("setContextMenu");
        menu = entries;
    }
    // Carries the word "tray" because the window logs a plain "destroy" into the same list.
    void destroy() override { m_log << QStringLiteral("tray destroy"); }

    // Set to false before the lifecycle starts to play a desktop without a tray.
    bool available = true;
    QByteArray icon;
    QString toolTip;
    QList<TrayMenuEntry> menu;

private:
    QStringList& m_log;
};

class FakeScreens : public ScreenInfoPlugin {
public:
    QList<ScreenInfo> screens() const override { return list; }

    // The second rectangle is 40 shorter than the first, 1040 against 1080, so the two can be told
    // apart.
    QList<ScreenInfo> list{
        {QStringLiteral("primary"), QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1040), true}};
};

} // namespace varnette::app::testing
