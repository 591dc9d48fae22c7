#include "app/main.h"

#include "app/common/overlay/overlay_defaults.h"
#include "app/core/bili/bili_keyring_session_store.h"
#include "app/core/bili/bili_session_store.h"
#include "app/core/bili/bili_site_hosts.h"
#include "app/core/cache/app_cache_managers.h"
#include "app/core/desktop/desktop_app_lifecycle.h"
#include "app/core/host_plugins/plugin_registry_provider.h"
#include "app/core/storage/local_store.h"
#include "app/feature/player/data/player_queue_local_repository.h"
#include "app/feature/player/engine/player_audio_service.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "app/my_app.h"
#include "app/qt_translations.h"
#include "app/record_adapters.h"
#include "app/router/local_store_bridge.h"
#include "app/startup_task.h"
#include "app/window_manager_controls.h"
#include "platform/async/spawn.h"
#include "platform/audio/audio_errors.h"
#include "platform/audio/mpv_api.h"

#include <QCoreApplication>
#include <QFuture>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

namespace varnette::app {

namespace {

// Loads libmpv, and the many libraries it links, on a worker thread: that takes a good part of
// the start, and the window can show meanwhile. Answers the reason of a failure, or "".
QFuture<QString> loadAudioBackend() {
    return QtConcurrent::run([]() -> QString {
        try {
            audio::mpvApi();
            return {};
        } catch (const audio::AudioBackendUnavailableError& error) {
            return error.message();
        }
    });
}

} // namespace

QCoro::Task<void> main(plugins::PluginRegistry* registry) {
    // Before any of Qt's own texts is made.
    installQtTranslations();
    co_await PlayerAudioService::initialize(registry);
    // Only "prefs" before the window: the favourites, the queue and recent playback open
    // after its first frame, on a worker thread, while the shell shows.
    co_await openLocalStore(registerRecordAdapters);
    // The file caches find the host's SQLite plug-in in the run's registry.
    useDefaultAppCacheEnvironment(registry);
    // Anchored pop-overs open and close at once unless one asks for its animation.
    OverlayDefaults::setAnchoredPopoverAnimated(false);
    // The credential store answers asynchronously; its values are read once, while the window
    // loads and draws, so the session store can answer synchronously for the rest of the run.
    // The shell is the first to read it.
    auto openedSessionStore = std::make_shared<std::shared_ptr<BiliSessionStore>>();

    auto container =
        std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
            pluginRegistryProvider.overrideWith(
                [registry](state::ProviderRef&) { return registry; }),
            biliSessionStoreOverrideWhenOpened(openedSessionStore),
            windowManagerControlsOverride(registry)});
    // The site-host switch is read once, at start.
    container->read(biliSiteHostsProvider);
    // The tray and the saved window state; the window shows once the root view hands it over.
    auto lifecycle = co_await DesktopAppLifecycle::initialize(*container);
    MyApp::instance().start(std::move(container), std::move(lifecycle));
    // Started once the window is shown: the Secret Service's answers then come while the
    // window draws its first frame, and a slow or locked keyring never holds the window back.
    QCoro::Task<std::shared_ptr<BiliSessionStore>> sessionStore = openBiliSessionStore();
    co_await MyApp::instance().waitForFirstFrame();
    if (!MyApp::instance().engine()) {
        co_return; // quit before the window had drawn
    }

    // What the player bar shows of the saved queue is read from the box's file while the
    // boxes open, so the restored item shows with the shell, not once the whole store is open.
    QCoro::Task<std::optional<SavedQueueCurrentEntry>> savedEntry =
        PlayerQueueLocalRepository::readCurrentEntry();
    // Decoding a large library would take the CPU the window's first frame needs.
    openRestOfLocalStore();

    // libmpv is the audio back end: a missing or incompatible library ends the start here with
    // a clear message instead of at the first play. The player, built for the shell, needs it.
    // It loads after the first frame: loading libraries holds a lock that every other load, the
    // window's own, waits for.
    QFuture<QString> audioBackend = loadAudioBackend();
    const QString audioFailure = co_await audioBackend;
    if (!audioFailure.isEmpty()) {
        throw audio::AudioBackendUnavailableError(audioFailure);
    }
    *openedSessionStore = co_await std::move(sessionStore);
    if (!MyApp::instance().engine()) {
        co_return;
    }
    // The shell does not wait for the rest of the store: what reads the favourites, the queue
    // or recent playback waits for it, and the screens show that they are loading.
    async::spawn(LocalStoreBridge::instance().follow(), QStringLiteral("following the store"));
    MyApp::instance().showShell();
    if (const std::optional<SavedQueueCurrentEntry> entry = co_await std::move(savedEntry)) {
        if (!MyApp::instance().engine()) {
            co_return;
        }
        MyApp::instance().container().read(playerControllerProvider).showSavedCurrentEntry(*entry);
    }
    if (DesktopAppLifecycle* lifecycle = MyApp::instance().lifecycle()) {
        lifecycle->showTrayIcon();
    }
    // The start-up task restores the queue and stores "我喜欢": it needs the store. A box that
    // cannot be opened ends the start here.
    co_await waitForLocalStore();
    if (!MyApp::instance().engine()) {
        co_return;
    }

    // In the next turn of the event loop, after the shell was built.
    QTimer::singleShot(0, [] {
        async::spawn(runStartupTask(MyApp::instance().container()),
                     QStringLiteral("start-up task"));
    });
}

void requestQuit() {
    if (DesktopAppLifecycle* lifecycle = MyApp::instance().lifecycle()) {
        async::spawn(lifecycle->exitApp(), QStringLiteral("quitting on request"));
        return;
    }
    QCoreApplication::quit();
}

} // namespace varnette::app
