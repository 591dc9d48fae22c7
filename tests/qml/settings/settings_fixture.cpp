#include "tests/qml/settings/settings_fixture.h"

#include "app/common/screen_container.h"
#include "app/core/host_plugins/plugin_names.h"
#include "app/core/host_plugins/plugin_registry_provider.h"
#include "app/core/hotkeys/hotkey_settings_logic.h"
#include "app/core/settings/app_settings_store_provider.h"
#include "app/core/storage/box_store.h"
#include "app/record_adapters.h"
#include "platform/async/run_until_done.h"
#include "platform/state/provider_container.h"
#include "tests/app/feature/desktop/fake_global_hot_keys.h"

#include <QDir>
#include <QProcess>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <chrono>

namespace varnette::app::testing {

struct SettingsFixture::Run {
    QTemporaryDir directory;
    BoxStore store{directory.path()};
    plugins::PluginRegistry registry;
    FakeGlobalHotKeys* hotKeys = nullptr;
    std::unique_ptr<state::ProviderContainer> container;
};

SettingsFixture::SettingsFixture()
    : m_run(std::make_unique<Run>()) {
    registerRecordAdapters(m_run->store.adapters());
    async::runUntilDone(m_run->store.openBox(QStringLiteral("prefs")), std::chrono::seconds(5));
    m_run->hotKeys = &m_run->registry.registerPlugin(plugin_names::globalHotKeys,
                                                     std::make_unique<FakeGlobalHotKeys>());
    Run* run = m_run.get();
    m_run->container =
        std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
            appSettingsStoreProvider.overrideWith([run](auto&) {
                return AppSettingsStore(run->store.typedBox<QString>(QStringLiteral("prefs")));
            }),
            pluginRegistryProvider.overrideWith([run](auto&) { return &run->registry; })});
    ScreenContainer::set(m_run->container.get());
}

SettingsFixture::~SettingsFixture() {
    ScreenContainer::set(nullptr);
}

QString SettingsFixture::storedBinding(int action) const {
    const auto bindings = m_run->container->read(hotkeySettingsLogicProvider).state();
    if (action < 0 || action >= bindings.size()) {
        return {};
    }
    const HotkeyBinding& binding = bindings[action];
    return QStringLiteral("%1 %2 %3")
        .arg(binding.keyCode)
        .arg(binding.modifiers.join(QLatin1Char('+')),
             binding.enabled ? QStringLiteral("enabled") : QStringLiteral("disabled"));
}

void SettingsFixture::refuseTrials() {
    m_run->hotKeys->refused.insert(QStringLiteral("hotkeySettingsProbe"));
}

bool SettingsFixture::sendKeys(const QString& combination) const {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), combination});
    return xdotool.waitForFinished(5000) && xdotool.exitCode() == 0;
}

QString SettingsFixture::screenshotPath(const QString& name) const {
    const QString folder = qEnvironmentVariable("VARNETTE_SCREENSHOT_DIR");
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return {};
    }
    return QDir(folder).filePath(name + QStringLiteral(".png"));
}

} // namespace varnette::app::testing

namespace {

void registerSettingsFixture() {
    qmlRegisterSingletonType<varnette::app::testing::SettingsFixture>(
        "VarnetteTest.Settings", 1, 0, "SettingsFixture", [](QQmlEngine*, QJSEngine*) -> QObject* {
            return new varnette::app::testing::SettingsFixture;
        });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerSettingsFixture)
