/*
 * Drives the profile page's bridge through sign-in, sign-out and the editing of collections, and
 * checks the page's plain text and location rules. The fixture puts a real favourites repository
 * on a temporary store, while the site and the session store are fakes, all wired in through
 * provider overrides. Tests await the bridge's tasks and then read its properties and the newest
 * toast, which is how results reach the user. The toast queue is shared by the whole process, so a
 * test looks at the last toast or at a change in the count, not at an absolute number.
 */
#include "app/feature/profile/ui/profile_bridge.h"

#include "app/common/toast_queue.h"
#include "app/core/storage/box_store.h"
#include "app/feature/favorites/data/favorites_local_repository.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/profile/logic/profile_rules.h"
#include "app/record_adapters.h"
#include "app/router/favorite_collection_location.h"
#include "tests/app/feature/auth/auth_site_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace varnette::app;
using namespace varnette::app::testing;
using varnette::fakes::FakeResponse;

namespace {

// The profile over a temporary favourites store, a fake site and a session store in memory.
class ProfileBridgeTest : public ::testing::Test {
protected:
    ProfileBridgeTest()
        : sessionStore(std::make_shared<FakeSessionStore>()) {
        m_store = std::make_unique<BoxStore>(m_directory.path());
        // The adapters are registered before any box opens, so the store knows the favourites'
        // record types by the time it handles them.
        registerRecordAdapters(m_store->adapters());
        for (const char* box :
             {"favorite_collections", "favorite_entries", "favorite_memberships"}) {
            await(m_store->openBox(QString::fromLatin1(box)));
        }
        // The overrides capture the fixture, so the providers reach its server, session store and
        // boxes.
        container = std::make_unique<varnette::state::ProviderContainer>(
            std::vector<varnette::state::ProviderOverride>{
                biliSiteHostsProvider.overrideWith([this](auto&) { return hostsAt(server); }),
                biliSessionStoreOverride(sessionStore),
                favoritesLocalRepositoryProvider.overrideWith(
                    [this](auto&) { return repository(); })});
        // The favourites are initialized before the bridge attaches, so it starts from a ready
        // controller.
        await(favorites().initialize());
        bridge.attach(*container);
    }
    // The container is disposed while the members are all still there, the bridge and the store
    // included.
    ~ProfileBridgeTest() override { container->dispose(); }

    // Needs the three boxes that the constructor opened; the names must match.
    std::shared_ptr<FavoritesLocalRepository> repository() {
        return std::make_shared<FavoritesLocalRepository>(
            m_store->typedBox<FavoriteCollection>(QStringLiteral("favorite_collections")),
            m_store->typedBox<FavoriteEntry>(QStringLiteral("favorite_entries")),
            m_store->typedBox<FavoriteMembership>(QStringLiteral("favorite_memberships")));
    }
    FavoritesController& favorites() { return container->read(favoritesControllerProvider); }
    // The newest toast is the last one waiting, or the current one when none waits.
    QString lastToast() const {
        const ToastQueueState& toasts = ToastQueue::instance()->state();
        return toasts.pending.isEmpty() ? toasts.current : toasts.pending.last();
    }
    // The toast on show counts too, since it is no longer among the pending ones.
    qsizetype toastCount() const {
        const ToastQueueState& toasts = ToastQueue::instance()->state();
        return toasts.pending.size() + (toasts.current.isEmpty() ? 0 : 1);
    }
    QStringList shownNames() const {
        QStringList names;
        for (const QVariant& collection : bridge.shownCollections()) {
            names.append(collection.value<ProfileCollectionRow>().name);
        }
        return names;
    }

    // The order of these members matters, as they are destroyed in reverse: the bridge goes before
    // the container, the container before the server and store its overrides use, and the
    // directory last, after the store that has its files there.
    QTemporaryDir m_directory;
    std::unique_ptr<BoxStore> m_store;
    varnette::fakes::FakeHttpServer server;
    std::shared_ptr<FakeSessionStore> sessionStore;
    std::unique_ptr<varnette::state::ProviderContainer> container;
    ProfileBridge bridge;
};

} // namespace

TEST_F(ProfileBridgeTest, AQrSignInShowsTheAccountAndSignOutClearsIt) {
    EXPECT_FALSE(bridge.signedIn());
    EXPECT_EQ(bridge.accountName(), QStringLiteral("点击登录"));
    EXPECT_EQ(bridge.accountDetail(), QStringLiteral("扫码同步 B 站账号信息"));

    // The replies are set up before the sign-in starts: the code is generated, the first poll
    // already confirms it, and the account's name and mid come from the nav reply.
    server.enqueue("GET", kGeneratePath, FakeResponse::json(generateBody()));
    server.enqueue("GET", kPollPath, confirmedPoll());
    server.on("GET", kAuthNavPath, [](const auto&) { return FakeResponse::json(kSignedInNav); });
    {
        // The subscription ends with this block, so the signed-in texts below must hold without a
        // watcher on the auth controller.
        const varnette::state::Subscription page = container->watch(biliAuthControllerProvider);
        await(container->read(biliAuthControllerProvider).startQrLogin());
    }
    EXPECT_TRUE(bridge.signedIn());
    EXPECT_EQ(bridge.accountName(), QStringLiteral("夜听者"));
    EXPECT_EQ(bridge.sidebarAccountName(), QStringLiteral("夜听者"));
    EXPECT_EQ(bridge.accountDetail(), QStringLiteral("mid: 777"));

    server.enqueue("POST", kLogoutPath, FakeResponse::json(R"({"code":0,"status":true})"));
    await(bridge.logoutTask());
    EXPECT_EQ(lastToast(), QStringLiteral("已退出登录"));
    EXPECT_FALSE(bridge.signedIn());
    EXPECT_FALSE(sessionStore->stored);
    // The sign-out request must carry the token and cookie of the session just gained, so it has
    // to be built before the local session is cleared.
    const auto logout = server.requests().last();
    EXPECT_TRUE(logout.body.startsWith("biliCSRF=SECRET_JCT_NEW&"));
    EXPECT_TRUE(cookieSent(logout).contains("SESSDATA=SECRET_SESS_NEW"));
}

TEST_F(ProfileBridgeTest, CreatingChecksTheNameAndSixCollectionsCollapseToFive) {
    EXPECT_EQ(bridge.ownCount(), 0);
    EXPECT_TRUE(bridge.expandLabel().isEmpty());
    // A name of spaces alone is refused and creates nothing, as the count of 6 below confirms.
    await(bridge.createCollectionTask(QStringLiteral("   ")));
    EXPECT_EQ(lastToast(), QStringLiteral("歌单名称不能为空"));
    for (int n = 1; n <= 6; ++n) {
        await(bridge.createCollectionTask(QStringLiteral("歌单 %1").arg(n)));
    }
    // The name is trimmed before it is compared, so this is a second "歌单 3" and the count stays at
    // 6.
    await(bridge.createCollectionTask(QStringLiteral(" 歌单 3 ")));
    EXPECT_EQ(lastToast(), QStringLiteral("歌单名称已存在"));
    EXPECT_EQ(bridge.ownCount(), 6);
    // Collapsed, the list holds back one of the six; the count above still tells the full number.
    EXPECT_EQ(bridge.shownCollections().size(), 5);
    EXPECT_EQ(bridge.expandLabel(), QStringLiteral("展开全部歌单"));
    bridge.toggleExpanded();
    EXPECT_EQ(bridge.shownCollections().size(), 6);
    EXPECT_EQ(bridge.expandLabel(), QStringLiteral("收起歌单"));

    const auto first = bridge.collections().first().value<ProfileCollectionRow>();
    EXPECT_EQ(first.countText, QStringLiteral("0 首"));
    // An empty collection has no number in its sidebar label; with 3 entries the label would end
    // in "· 3", as the rules test below shows.
    EXPECT_EQ(first.sidebarLabel, first.name);
    EXPECT_TRUE(first.coverUrl.isEmpty());
    EXPECT_EQ(bridge.likedLabel(), QStringLiteral("喜欢 · 0"));
}

TEST_F(ProfileBridgeTest, RenamingAndDeletingTellTheirResult) {
    await(bridge.createCollectionTask(QStringLiteral("深夜循环")));
    await(bridge.createCollectionTask(QStringLiteral("通勤")));
    // The test does not assume which of the two collections is listed last: it takes the last one
    // and reads its name.
    const QString id = bridge.collections().last().value<ProfileCollectionRow>().id;
    const QString name = bridge.collections().last().value<ProfileCollectionRow>().name;

    // An unchanged name gives no toast, and the last toast could not show that, so the count is
    // compared instead.
    const qsizetype before = toastCount();
    await(bridge.renameCollectionTask(id, QStringLiteral("  ") + name + QStringLiteral(" ")));
    EXPECT_EQ(toastCount(), before); // the same name: not a word

    // Whichever name the chosen collection does not have is the one already taken.
    const QString other =
        name == QStringLiteral("通勤") ? QStringLiteral("深夜循环") : QStringLiteral("通勤");
    await(bridge.renameCollectionTask(id, other));
    EXPECT_EQ(lastToast(), QStringLiteral("歌单名称已存在"));
    await(bridge.renameCollectionTask(id, QStringLiteral("午后")));
    EXPECT_EQ(lastToast(), QStringLiteral("已重命名歌单"));
    await(bridge.deleteCollectionTask(id));
    EXPECT_EQ(lastToast(), QStringLiteral("已删除歌单"));
    // The id is gone after the first deletion, so a second one reports a failure and leaves the
    // other collection alone.
    await(bridge.deleteCollectionTask(id));
    EXPECT_EQ(lastToast(), QStringLiteral("删除失败"));
    EXPECT_EQ(bridge.ownCount(), 1);
}

TEST_F(ProfileBridgeTest, AFailedServerSignOutStillSignsOutLocally) {
    // The session is both stored and adopted, so the bridge is signed in without a QR round trip.
    sessionStore->stored = signedInSession();
    await(container->read(biliSessionControllerProvider)
              .adoptAuthenticatedSession(signedInSession()));
    EXPECT_TRUE(bridge.signedIn());
    // The server answers with status 500. The local session must go all the same, and the toast
    // tells of both halves.
    server.enqueue("POST", kLogoutPath, FakeResponse::text("", 500));
    await(bridge.logoutTask());
    EXPECT_EQ(lastToast(), QStringLiteral("服务端退出失败，已清除本地登录状态"));
    EXPECT_FALSE(bridge.signedIn());
    // Checked on the rule itself, as the sign-outs above do not lead to this text.
    EXPECT_EQ(logoutToastText(false, std::nullopt), QStringLiteral("已清除本地登录状态"));
}

TEST(ProfileRulesTest, TheSidebarMarksTheEntryOfTheLocation) {
    // An entry left out of the expected value must stay unmarked. "/home/player" marks nothing, so
    // home is not matched by prefix, and "/profile" inside the query of "/search" is ignored. The
    // theme page marks settings as well as its own entry, while the cache page marks settings
    // alone.
    const struct {
        QString location;
        SidebarSelection expected;
    } cases[] = {
        {"/home", {.home = true}},
        {"/home/player", {}},
        {"/search?from=/profile", {.search = true}},
        {"/profile/favorites/liked", {.liked = true}},
        {"/profile/favorites/custom_1", {.collectionLocation = "/profile/favorites/custom_1"}},
        {"/settings/theme", {.settings = true, .theme = true}},
        {"/settings/cache", {.settings = true}},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(sidebarSelection(each.location), each.expected) << each.location.toStdString();
    }
    // Characters with a meaning in a location are percent-encoded, so an id holding "/", "?" or
    // "#" stays one path segment.
    EXPECT_EQ(favoriteCollectionLocation(QStringLiteral("a/b?c#d e")),
              QStringLiteral("/profile/favorites/a%2Fb%3Fc%23d%20e"));
    EXPECT_EQ(sidebarEntryLabel(QStringLiteral("通勤"), 3, false), QStringLiteral("通勤 · 3"));
}

TEST(ProfileRulesTest, TheAccountCardTexts) {
    // Without a name and mid the session still counts as signed in; the card falls back to fixed
    // texts, with a shorter one for the sidebar.
    BiliSession session = signedInSession();
    session.uname = QString();
    session.mid = std::nullopt;
    const ProfileAccountView view = profileAccountView(session);
    EXPECT_TRUE(view.signedIn);
    EXPECT_EQ(view.name, QStringLiteral("已登录 B 站账号"));
    EXPECT_EQ(view.sidebarName, QStringLiteral("已登录"));
    EXPECT_EQ(view.detail, QStringLiteral("mid: -"));
}
