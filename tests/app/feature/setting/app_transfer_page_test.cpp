// The data transfer page's bridge over a real store: what the fields show after the remote
// import saved them, a credential store that fails, the plain password an older version left,
// and the favourites screens after an import that failed half-way.
#include "app/common/toast_queue.h"
#include "app/core/settings/app_settings_store_provider.h"
#include "app/core/storage/box_errors.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/setting/data/webdav_repository.h"
#include "app/feature/setting/logic/app_transfer_controller.h"
#include "app/feature/setting/logic/webdav_logic.h"
#include "app/feature/setting/ui/app_transfer_page_bridge.h"
#include "platform/state/provider_container.h"
#include "tests/app/feature/setting/transfer_fixture.h"
#include "tests/app/feature/setting/transfer_json_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>

namespace varnette::app::testing {
namespace {

// Keeps the secrets in memory, where a test can set and inspect them directly. As the methods are
// coroutines, a failure reaches the caller when the task is awaited, not at the call.
class PageCredentialStore : public BiliCredentialStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override {
        failIfBroken();
        // A missing key gives no value, which is different from a stored empty password.
        co_return entries.contains(key) ? std::optional(entries.value(key)) : std::nullopt;
    }
    QCoro::Task<void> write(QString key, QString value) override {
        failIfBroken();
        entries.insert(key, value);
        co_return;
    }
    QCoro::Task<void> remove(QString key) override {
        failIfBroken();
        entries.remove(key);
        co_return;
    }
    // Called before the entries are touched, so a failing write or removal changes nothing.
    void failIfBroken() const {
        if (broken) {
            throw BiliCredentialStoreException(QStringLiteral("The keyring is locked."));
        }
    }
    QHash<QString, QString> entries;
    bool broken = false;
};

// Runs the calling thread's event loop for up to five seconds, so replies and queued signals can
// arrive. The condition is tested once more at the end, which counts a change made by the last
// turn.
bool waitFor(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return condition();
}

bool toastShows(const QString& text) {
    const ToastQueueState& state = ToastQueue::instance()->state();
    // A toast may still wait behind another one, so the queue is searched as well as the one on
    // show.
    return state.current == text || state.pending.contains(text);
}

// Counts the loads of everything the store holds (each decodes the favourites' files whole)
// and keeps the thread of the last.
class CountingFavorites : public FavoritesLocalRepository {
public:
    using FavoritesLocalRepository::FavoritesLocalRepository;

    FavoritesState loadState() const override {
        // The thread is noted before the count goes up, so whoever sees the new count also finds
        // the thread of that load.
        lastThread = QThread::currentThread();
        ++loads;
        return FavoritesLocalRepository::loadState();
    }

    // Mutable because loadState is const, and atomic because a load may run on a worker while the
    // test reads from its own thread.
    mutable std::atomic<int> loads = 0;
    mutable std::atomic<QThread*> lastThread = nullptr;
};

// The import of `bytes` as the page runs it in the favourites' turn, answering in `loads` how
// many loads of the store it made before the controller publishes the result.
QCoro::Task<void> importCountingLoads(AppTransferController& transfer, QByteArray bytes,
                                      const CountingFavorites& favorites, int& loads) {
    // The bytes are taken by value so that the coroutine owns them while suspended. The references
    // must outlive the task, and if the import throws, the caller's count keeps its earlier value.
    const int before = favorites.loads;
    co_await transfer.importBytes(bytes, true, false, {});
    loads = favorites.loads - before;
}

// The container is built by a separate call and not in the constructor, so a test can first store
// settings, break the credentials or reopen the boxes.
class AppTransferPageTest : public TransferStoreTest {
protected:
    AppTransferPageTest()
        : credentials(std::make_shared<PageCredentialStore>()) {}

    void makeContainer(std::shared_ptr<FavoritesLocalRepository> favorites = {}) {
        if (!favorites) {
            favorites = repository();
        }
        // The favourites are captured by value and so live as long as the override. The credential
        // lambda names its return type because the provider expects the base class pointer.
        container = std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
            appSettingsStoreProvider.overrideWith([this](auto&) { return settings(); }),
            favoritesLocalRepositoryProvider.overrideWith([favorites](auto&) { return favorites; }),
            webDavCredentialStoreProvider.overrideWith(
                [this](auto&) -> std::shared_ptr<BiliCredentialStore> { return credentials; })});
    }

    std::shared_ptr<PageCredentialStore> credentials;
    std::unique_ptr<state::ProviderContainer> container;
};

TEST_F(AppTransferPageTest, TheRemoteImportLeavesTheFieldsWithWhatItJustSaved) {
    await(settings().writeString("webdav.base_url", "http://127.0.0.1:9/dav"));
    await(settings().writeString("webdav.username", "old-user"));
    credentials->entries.insert("webdav.password", "old-password");
    makeContainer();
    AppTransferPageBridge page;
    page.attach(*container);
    // Waiting for the old name proves that the page's first load is over, so it cannot overwrite
    // the fields later.
    ASSERT_TRUE(waitFor([&] { return page.username() == "old-user"; }));

    page.openRemoteImport("http://127.0.0.1:9/dav", "new-user", "new-password");
    // The dialog opens after the entered values were saved, so the stored password can be checked
    // from here without another wait.
    ASSERT_TRUE(waitFor([&] { return page.remoteDialogShown(); }));
    EXPECT_EQ(page.username(), "new-user");
    EXPECT_EQ(page.password(), "new-password");
    EXPECT_EQ(credentials->entries.value("webdav.password"), "new-password");
    // The dialog's listing fails against nothing listening; the fields stay.
    EXPECT_TRUE(waitFor([&] { return !page.remoteLoading(); }));
    EXPECT_EQ(page.username(), "new-user");
    page.closeRemoteDialog();
}

TEST_F(AppTransferPageTest, ACredentialStoreThatFailsIsReportedWhenThePageOpens) {
    // Set before the page is attached, since attaching is what reads the configuration.
    credentials->broken = true;
    makeContainer();
    AppTransferPageBridge page;
    page.attach(*container);
    EXPECT_TRUE(waitFor([] { return toastShows(QStringLiteral("The keyring is locked.")); }));
    // Saving reports it the same way, as a failure of the WebDAV configuration.
    try {
        await(container->read(webDavLogicProvider).saveConfig({"http://h/dav", "u", "p"}));
        // Reached when saving succeeds, which is wrong here. An exception of another type is not
        // caught below and fails the test too.
        FAIL() << "no failure";
    } catch (const WebDavException& error) {
        // The exception changes type on its way up, but the store's own text is kept for the user.
        EXPECT_EQ(error.message(), "The keyring is locked.");
    }
}

TEST_F(AppTransferPageTest, APlainPasswordMovedToTheCredentialStoreLeavesNoCopyInPrefs) {
    const QString password = QStringLiteral("plain-secret-4711");
    await(settings().writeString("webdav.base_url", "http://127.0.0.1:9/dav"));
    await(settings().writeString("webdav.password", password));
    makeContainer();
    // Loading is what moves the password: it starts out in the settings with nothing in the
    // credential store.
    const WebDavConfig config = await(container->read(webDavLogicProvider).loadConfig());
    EXPECT_EQ(config.password, password);
    EXPECT_EQ(credentials->entries.value("webdav.password"), password);
    // The raw bytes of the file are searched, because a lookup by key would not notice a deleted
    // value whose bytes are still there.
    QFile prefs(path(QStringLiteral("prefs.box")));
    ASSERT_TRUE(prefs.open(QIODevice::ReadOnly));
    EXPECT_FALSE(prefs.readAll().contains(password.toUtf8()));
    // The setting next to the password is untouched by the move.
    EXPECT_EQ(settings().readString("webdav.base_url", ""), "http://127.0.0.1:9/dav");
}

TEST_F(AppTransferPageTest, AnImportThatFailsAfterTheFavouritesWereWrittenStillShowsThem) {
    await(repository()->initialize());
    // Every write to "prefs" fails: the settings of the import, after its favourites.
    reopenAll([](QFile& file, qint64 offset, QByteArrayView bytes) -> qint64 {
        // The file name decides, so the favourites' boxes keep writing normally and the import
        // breaks between its two parts.
        return file.fileName().endsWith(QStringLiteral("prefs.box"))
                   ? -1
                   : writeAtOffset(file, offset, bytes);
    });
    // Built after the reopening, so the repository it asks for works with the failing hook in
    // place.
    makeContainer();
    // The callback does nothing; the subscription is there to keep the controller and its state
    // alive during the import.
    const state::Subscription following =
        container->listen(favoritesControllerProvider,
                          [](const std::optional<FavoritesState>&, const FavoritesState&) {});
    FavoritesController& favorites = container->read(favoritesControllerProvider);
    // Loads the empty store first, so an entry seen later can have come from the import alone.
    await(favorites.reload());
    ASSERT_TRUE(favorites.state().entries.isEmpty());

    AppTransferPageBridge page;
    page.attach(*container);
    QObject::connect(&page, &AppTransferPageBridge::importDialogChanged, &page, [&page] {
        if (page.importDialogShown()) {
            // The answer is put off to the next turn of the event loop, so the dialog is not
            // decided from inside its own change signal. Naming the page as context drops the call
            // if the page is destroyed first.
            QTimer::singleShot(0, &page, [&page] { page.decideImport(true, true, {}); });
        }
    });
    const QByteArray file =
        transferBundleJson({}, {transferEntryJson("song")},
                           {transferMembershipJson("liked", "song")}, R"({"themeMode": "dark"})");
    // The failed settings write still reaches the caller as an error, although the favourites had
    // already been stored.
    EXPECT_THROW(await(page.runLocalImport(file)), BoxError);
    ASSERT_EQ(repository()->loadState().entries.size(), 1) << "the favourites were written";
    // The line above reads the store and this one the controller's memory: both have to hold the
    // imported song.
    ASSERT_EQ(favorites.state().entries.size(), 1);
    EXPECT_EQ(favorites.state().entries[0].itemId(), "song");
}

TEST_F(AppTransferPageTest, AFailedImportReadsTheStoreAgainOnlyWhenItWroteAndThenOnAWorker) {
    await(repository()->initialize());
    // Every write to "prefs" fails: the settings of an import, after its favourites.
    reopenAll([](QFile& file, qint64 offset, QByteArrayView bytes) -> qint64 {
        return file.fileName().endsWith(QStringLiteral("prefs.box"))
                   ? -1
                   : writeAtOffset(file, offset, bytes);
    });
    const auto counting = std::make_shared<CountingFavorites>(
        store().typedBox<FavoriteCollection>(QStringLiteral("favorite_collections")),
        store().typedBox<FavoriteEntry>(QStringLiteral("favorite_entries")),
        store().typedBox<FavoriteMembership>(QStringLiteral("favorite_memberships")));
    makeContainer(counting);
    FavoritesController& favorites = container->read(favoritesControllerProvider);
    const PlayableItem held = favoritesTestItem("BVheld");
    // One liked item is there from the start, so a file that cannot be read must leave 1 entry and
    // the half-finished import must leave 2.
    ASSERT_TRUE(await(favorites.toggleLiked(held)));
    // Followed for the whole test, so that the controller outlives the awaits during which it is
    // used.
    const state::Subscription holding = container->watch(appTransferControllerProvider);
    AppTransferController& transfer = container->read(appTransferControllerProvider);

    const struct {
        const char* name;
        QByteArray file;
        int loads;
        qsizetype entries;
    } cases[] = {
        {"a file that does not read", "{\"version\": ", 0, 1},
        {"settings that fail after the favourites were written",
         transferBundleJson({}, {transferEntryJson("song")},
                            {transferMembershipJson("liked", "song")}, R"({"themeMode": "dark"})"),
         1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Measured anew for each case, so loads made by the setup or the case before do not count.
        const int before = counting->loads;
        // Cleared so that the check below cannot pass on a thread left from an earlier load.
        counting->lastThread = nullptr;
        std::function<QCoro::Task<void>()> import = [&] {
            return transfer.importBytes(c.file, true, true, {});
        };
        EXPECT_ANY_THROW(await(favorites.replaceInTurn(import)));
        EXPECT_EQ(counting->loads - before, c.loads);
        if (c.loads > 0) {
            // Decoding the whole store is kept off the thread that runs this test and its event
            // loop.
            EXPECT_NE(counting->lastThread.load(), QThread::currentThread());
        }
        EXPECT_EQ(favorites.state().entries.size(), c.entries);
        // The item was in neither file, so it shows that a failed import does not cost the user
        // what was already liked.
        EXPECT_TRUE(favorites.state().isLiked(held));
    }
}

TEST_F(AppTransferPageTest, ExportPreviewAndImportReadTheControllersFavouritesNotTheFiles) {
    const auto counting = std::make_shared<CountingFavorites>(
        store().typedBox<FavoriteCollection>(QStringLiteral("favorite_collections")),
        store().typedBox<FavoriteEntry>(QStringLiteral("favorite_entries")),
        store().typedBox<FavoriteMembership>(QStringLiteral("favorite_memberships")));
    makeContainer(counting);
    FavoritesController& favorites = container->read(favoritesControllerProvider);
    await(favorites.initialize());
    const PlayableItem held = favoritesTestItem("BVheld");
    ASSERT_TRUE(await(favorites.toggleLiked(held)));
    const state::Subscription holding = container->watch(appTransferControllerProvider);
    AppTransferController& transfer = container->read(appTransferControllerProvider);

    // Taken after initialize and the like, whose own loads are not the matter here.
    const int before = counting->loads;
    const QByteArray exported = await(transfer.buildExportJson()).toUtf8();
    const AppImportPreview preview = await(transfer.previewImport(exported));
    const int loadsOfExportAndPreview = counting->loads - before;
    // Starts at an impossible count, so an import that never ran fails the check for 0.
    int loadsOfImport = -1;
    std::function<QCoro::Task<void>()> import = [&] {
        return importCountingLoads(transfer, exported, *counting, loadsOfImport);
    };
    // The load count is taken inside the turn, so reading the store in order to publish the result
    // afterwards is allowed and not counted.
    await(favorites.replaceInTurn(import));

    EXPECT_EQ(loadsOfExportAndPreview, 0);
    EXPECT_EQ(loadsOfImport, 0);
    // With no load made, the item's id can have come from the controller's state alone.
    EXPECT_TRUE(exported.contains(held.stableId().toUtf8()));
    EXPECT_EQ(preview.likedItemCount, 1);
    EXPECT_TRUE(favorites.state().isLiked(held));
    // Read through the fixture's own repository, this shows that the like is in the store and not
    // just in the controller.
    EXPECT_TRUE(repository()->loadState().isLiked(held));
}

} // namespace
} // namespace varnette::app::testing
