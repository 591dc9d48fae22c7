/*
 * Builds what the settings pages work on in one Run object, then publishes it through the shared
 * cache environment and the screens' container. The container's overrides lead the providers back
 * to Run's store, plugin registry, local feed and in-memory credentials, so what a page stores can
 * be read back here through the same container. The feed's handler reads its answer from Run at
 * each request, which lets a test change it at any time. The X client stands apart from this and
 * is made on the first call that needs it.
 */
#include "tests/qml/settings/settings_fixture.h"

#include "app/common/screen_container.h"
#include "app/core/cache/app_cache_managers.h"
#include "app/core/cache/sqlite_cache_database.h"
#include "app/core/host_plugins/package_info_plugin.h"
#include "app/core/host_plugins/plugin_names.h"
#include "app/core/host_plugins/plugin_registry_provider.h"
#include "app/core/hotkeys/hotkey_settings_logic.h"
#include "app/core/settings/app_settings_store_provider.h"
#include "app/core/settings/settings_keys.h"
#include "app/core/storage/box_store.h"
#include "app/feature/favorites/data/favorites_local_repository.h"
#include "app/feature/setting/data/webdav_repository.h"
#include "app/feature/setting/logic/update_check.h"
#include "app/record_adapters.h"
#include "linux/plugins/global_hot_keys/x11_global_hot_keys_plugin.h"
#include "linux/plugins/global_hot_keys/x11_modifier_masks.h"
#include "linux/plugins/sqlite/qt_sql_database_plugin.h"
#include "platform/async/run_until_done.h"
#include "platform/http/http_client.h"
#include "platform/state/provider_container.h"
#include "tests/app/core/bili/fake_credential_store.h"
#include "tests/app/feature/desktop/fake_global_hot_keys.h"
#include "tests/fakes/fake_http_server.h"

#include <QDir>
#include <QProcess>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace varnette::app::testing {

namespace {

class SettingsFixturePackageInfo : public PackageInfoPlugin {
public:
    PackageInfo packageInfo() const override {
        return {QStringLiteral("1.2.9"), QStringLiteral("7")};
    }
};

// Another program on the display that holds keys of its own.
struct SettingsFixtureXClient {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    xcb_key_symbols_t* symbols = nullptr;
    host::X11ModifierMasks masks;
    // Keycode and modifiers exactly as they were grabbed; an ungrab has to name the same pair to
    // undo the grab.
    QList<QPair<xcb_keycode_t, quint16>> held;

    SettingsFixtureXClient() {
        connection = xcb_connect(nullptr, nullptr);
        // xcb_connect returns an object even when it fails, so the error has to be asked for. On
        // failure symbols stays null, which the callers take as "no display", and the destructor
        // still hands the connection to xcb_disconnect.
        if (xcb_connection_has_error(connection)) {
            return;
        }
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        symbols = xcb_key_symbols_alloc(connection);
        masks = host::readModifierMasks(connection, symbols);
    }
    ~SettingsFixtureXClient() {
        if (symbols) {
            xcb_key_symbols_free(symbols);
        }
        xcb_disconnect(connection);
    }
    // Asks the server for the pointer, because its reply also carries the modifiers in force at
    // that moment, lock keys included. A failed query counts as no modifiers.
    quint16 modifierState() const {
        xcb_query_pointer_reply_t* reply =
            xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
        const quint16 state = reply ? reply->mask : 0;
        std::free(reply);
        return state;
    }
};

} // namespace

// Members are destroyed in reverse order: the container goes first, while the store, registry,
// feed and credentials its overrides refer to still exist, and the temporary folder goes last. A
// new member that the container uses belongs above it.
struct SettingsFixture::Run {
    QTemporaryDir directory;
    BoxStore store{directory.path()};
    plugins::PluginRegistry registry;
    // Not owned: it points into the registry's plugin, and stays null when the real X11 plugin is
    // registered instead.
    FakeGlobalHotKeys* hotKeys = nullptr;
    fakes::FakeHttpServer feed;
    QByteArray release = "{}";
    int releaseStatus = 200;
    int releaseRequestsCounted = -1;
    host::QtSqlDatabasePlugin sqlite;
    std::unique_ptr<SettingsFixtureXClient> x;
    std::shared_ptr<FakeCredentialStore> credentials = std::make_shared<FakeCredentialStore>();
    std::unique_ptr<state::ProviderContainer> container;
};

SettingsFixture::SettingsFixture()
    : m_run(std::make_unique<Run>()) {
    registerRecordAdapters(m_run->store.adapters());
    for (const char* box :
         {"prefs", "favorite_collections", "favorite_entries", "favorite_memberships"}) {
        async::runUntilDone(m_run->store.openBox(QString::fromLatin1(box)),
                            std::chrono::seconds(5));
    }
    if (qEnvironmentVariableIsSet("VARNETTE_TEST_X11_HOT_KEYS")) {
        m_run->registry.registerPlugin(plugin_names::globalHotKeys,
                                       std::make_unique<host::X11GlobalHotKeysPlugin>());
    } else {
        m_run->hotKeys = &m_run->registry.registerPlugin(plugin_names::globalHotKeys,
                                                         std::make_unique<FakeGlobalHotKeys>());
    }
    m_run->registry.registerPlugin(plugin_names::packageInfo,
                                   std::make_unique<SettingsFixturePackageInfo>());
    // The callbacks below keep this plain pointer. It stays valid because m_run is set once and
    // the Run object lives on the heap until the fixture ends.
    Run* run = m_run.get();
    run->feed.on("GET", UpdateChecker::kReleaseFeedPath, [run](const fakes::RecordedRequest&) {
        return fakes::FakeResponse::json(run->release, run->releaseStatus);
    });
    // The cache environment borrows run->sqlite and paths inside the temporary folder, so it must
    // not stay in force longer than Run does.
    useAppCacheEnvironment(AppCacheEnvironment{run->directory.filePath(QStringLiteral("cache")),
                                               run->directory.filePath(QStringLiteral("data")),
                                               sqliteCacheDatabaseOpener(run->sqlite),
                                               std::make_shared<http::HttpClient>(),
                                               {}});
    m_run->container =
        std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
            appSettingsStoreProvider.overrideWith([run](auto&) {
                return AppSettingsStore(run->store.typedBox<QString>(QStringLiteral("prefs")));
            }),
            pluginRegistryProvider.overrideWith([run](auto&) { return &run->registry; }),
            updateApiHostProvider.overrideWith([run](auto&) { return run->feed.url(u""); }),
            favoritesLocalRepositoryProvider.overrideWith([run](auto&) {
                return std::make_shared<FavoritesLocalRepository>(
                    run->store.typedBox<FavoriteCollection>(QStringLiteral("favorite_collections")),
                    run->store.typedBox<FavoriteEntry>(QStringLiteral("favorite_entries")),
                    run->store.typedBox<FavoriteMembership>(
                        QStringLiteral("favorite_memberships")));
            }),
            webDavCredentialStoreProvider.overrideWith(
                [run](auto&) -> std::shared_ptr<BiliCredentialStore> {
                    return run->credentials;
                })});
    ScreenContainer::set(m_run->container.get());
}

SettingsFixture::~SettingsFixture() {
    // Both shared settings are withdrawn here, before m_run is destroyed after this body;
    // otherwise the screens and the caches would be left with pointers into a Run that is gone.
    ScreenContainer::set(nullptr);
    useAppCacheEnvironment(std::nullopt);
}

QString SettingsFixture::storedBinding(int action) const {
    const auto bindings = m_run->container->read(hotkeySettingsLogicProvider).state();
    if (action < 0 || action >= bindings.size()) {
        return {};
    }
    const HotkeyBinding& binding = bindings[action];
    // For key code 74 with the modifiers "a" and "b", enabled, this gives "74 a+b enabled".
    // Without modifiers the middle part is empty and two spaces remain: "74  disabled". The last
    // two values go in with one arg call, so a percent sign in a modifier is not taken for a
    // placeholder.
    return QStringLiteral("%1 %2 %3")
        .arg(binding.keyCode)
        .arg(binding.modifiers.join(QLatin1Char('+')),
             binding.enabled ? QStringLiteral("enabled") : QStringLiteral("disabled"));
}

void SettingsFixture::refuseTrials() {
    if (m_run->hotKeys) {
        // Refusal goes by the identifier of the trial registration, so other identifiers are not
        // affected by this entry. With the real X11 plugin there is no fake to tell, and the call
        // does nothing.
        m_run->hotKeys->refused.insert(QStringLiteral("hotkeySettingsProbe"));
    }
}

bool SettingsFixture::sendKeys(const QString& combination) const {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), {QStringLiteral("key"), combination});
    // A program that cannot start, or still runs after five seconds, makes waitForFinished return
    // false. The wait does not run this thread's event loop, so the window handles the keys only
    // after the call returns.
    return xdotool.waitForFinished(5000) && xdotool.exitCode() == 0;
}

QString SettingsFixture::screenshotPath(const QString& name) const {
    const QString folder = qEnvironmentVariable("VARNETTE_SCREENSHOT_DIR");
    // An empty result means that no screenshot is wanted or that the folder could not be made.
    // mkpath also succeeds for a folder that already exists.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        return {};
    }
    return QDir(folder).filePath(name + QStringLiteral(".png"));
}

void SettingsFixture::serveRelease(const QString& json, int status) {
    m_run->release = json.toUtf8();
    m_run->releaseStatus = status;
}

int SettingsFixture::releaseRequests() const {
    int count = 0;
    for (const fakes::RecordedRequest& request : m_run->feed.requests()) {
        // The feed records requests for other paths too; they add 0 to the count.
        count += request.path == UpdateChecker::kReleaseFeedPath ? 1 : 0;
    }
    return count;
}

void SettingsFixture::countReleaseRequestsAfter(int ms) {
    m_run->releaseRequestsCounted = -1;
    // The precise type matters: Qt's default coarse timer may be off by about 5 %, which could
    // reorder it against a nearby delay. Passing this as context cancels the call if the fixture
    // is destroyed first.
    QTimer::singleShot(ms, Qt::PreciseTimer, this,
                       [this] { m_run->releaseRequestsCounted = releaseRequests(); });
}

int SettingsFixture::releaseRequestsCounted() const {
    return m_run->releaseRequestsCounted;
}

QString SettingsFixture::storedWebDavAddress() const {
    return m_run->container->read(appSettingsStoreProvider)
        .readString(settings_keys::webDavBaseUrl);
}

QString SettingsFixture::dismissedTag() const {
    return m_run->container->read(appSettingsStoreProvider)
        .readString(settings_keys::updateDismissedTag);
}

void SettingsFixture::setDismissedTag(const QString& tag) {
    // Waits for the write to end, so a read of the tag that follows in the test sees the new
    // value.
    async::runUntilDone(m_run->container->read(appSettingsStoreProvider)
                            .writeString(QString(settings_keys::updateDismissedTag.name), tag),
                        std::chrono::seconds(5));
}

bool SettingsFixture::fillCaches(int imageBytes, int audioBytes, int lyricsBytes) {
    try {
        // Each cache gets one entry under a fixed key, filled with a repeated letter: an
        // imageBytes of 1000 stores 1000 times "i". The three writes run one after another, so
        // when a later one throws, the earlier files stay although the result is false.
        async::runUntilDone(AppImageCacheManager::instance().putFile(
            QStringLiteral("cover"), QByteArray(imageBytes, 'i'), QStringLiteral("jpg")));
        async::runUntilDone(AppAudioCacheManager::instance().putFile(
            QStringLiteral("track"), QByteArray(audioBytes, 'a'), QStringLiteral("m4a")));
        async::runUntilDone(AppLyricsCacheManager::instance().putFile(
            QStringLiteral("lyric"), QByteArray(lyricsBytes, 'l'), QStringLiteral("json")));
        return true;
    } catch (const std::exception& error) {
        qWarning("Filling the caches failed: %s", error.what());
        return false;
    }
}

bool SettingsFixture::holdControlAlt(const QString& keysym) {
    // The client is made once and kept, even when it could not connect; later calls then find
    // symbols null and return false without another attempt.
    if (!m_run->x) {
        m_run->x = std::make_unique<SettingsFixtureXClient>();
    }
    SettingsFixtureXClient& x = *m_run->x;
    if (!x.symbols) {
        return false;
    }
    // For a printable Latin-1 character the X keysym equals its code point, so "j" becomes 0x6a
    // without a name lookup.
    const xcb_keysym_t symbol = keysym.size() == 1 ? xcb_keysym_t(keysym.at(0).unicode()) : 0;
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(x.symbols, symbol);
    // The returned list ends with a 0 entry and belongs to the caller. Its first keycode is used,
    // and both a null list and an empty one give 0.
    const xcb_keycode_t code = codes ? codes[0] : 0;
    std::free(codes);
    if (!code) {
        return false;
    }
    // The Alt bit is read from the display's own modifier map. Where Alt is Mod1 (8), Control (4)
    // and Alt together make 12.
    const quint16 modifiers = XCB_MOD_MASK_CONTROL | x.masks.alt;
    // The checked request waits for the server's verdict, so the grab is in place or refused when
    // this returns. The server refuses it when another client already holds the same combination.
    xcb_generic_error_t* error = xcb_request_check(
        x.connection, xcb_grab_key_checked(x.connection, 1, x.root, modifiers, code,
                                           XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    const bool taken = !error;
    std::free(error);
    if (taken) {
        x.held.append({code, modifiers});
    }
    return taken;
}

void SettingsFixture::releaseHeld() {
    if (!m_run->x) {
        return;
    }
    SettingsFixtureXClient& x = *m_run->x;
    for (const auto& [code, modifiers] : std::as_const(x.held)) {
        // Each ungrab is waited for, so the keys are free for other programs once the method
        // returns. The reply is freed without being looked at.
        std::free(xcb_request_check(x.connection,
                                    xcb_ungrab_key_checked(x.connection, code, x.root, modifiers)));
    }
    x.held.clear();
}

bool SettingsFixture::setNumLock(bool on) {
    if (!m_run->x) {
        m_run->x = std::make_unique<SettingsFixtureXClient>();
    }
    SettingsFixtureXClient& x = *m_run->x;
    // A zero mask means no modifier bit is known for NumLock, so its state could not be read back.
    if (!x.symbols || !x.masks.numLock) {
        return false;
    }
    const auto isOn = [&x] { return bool(x.modifierState() & x.masks.numLock); };
    // The key toggles, so it is sent only when the state differs: asking for on while it is
    // already on sends nothing.
    if (isOn() != on && !sendKeys(QStringLiteral("Num_Lock"))) {
        return false;
    }
    // The server's state may change a little after xdotool ends, so it is polled for up to five
    // seconds, with this program's events processed in between.
    return QTest::qWaitFor([&] { return isOn() == on; }, 5000);
}

} // namespace varnette::app::testing

namespace {

void registerSettingsFixture() {
    qmlRegisterSingletonType<varnette::app::testing::SettingsFixture>(
        "VarnetteTest.Settings", 1, 0, "SettingsFixture", [](QQmlEngine*, QJSEngine*) -> QObject* {
            // The QML engine that asks for the singleton takes ownership of it, so the fixture and
            // its temporary folder go when that engine does.
            return new varnette::app::testing::SettingsFixture;
        });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerSettingsFixture)
