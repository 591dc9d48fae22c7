/*
 * Runs a scripted site on a local port and a provider container wired to it, so QML tests can
 * drive sign-in, favourites and comments without the real network. The first call to start() opens
 * the store's boxes, registers the site's handlers, builds the container with overrides that lead
 * to them, and hands it to the screens. Methods that change something reach this state through
 * run(), which starts it on demand, while queries about it give false, zero or an empty string
 * before the start. The state lasts for the whole process, so sessions, collections and recorded
 * requests carry over from one test to the next.
 */
#include "tests/qml/account/account_fixture.h"

#include "app/common/screen_container.h"
#include "app/core/bili/bili_session_controller.h"
#include "app/core/bili/bili_session_store.h"
#include "app/core/storage/box_store.h"
#include "app/feature/auth/logic/bili_auth_controller.h"
#include "app/feature/comment/domain/comment_target.h"
#include "app/feature/favorites/data/favorites_local_repository.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/player/domain/playable_item.h"
#include "app/record_adapters.h"
#include "platform/async/run_until_done.h"
#include "platform/state/provider_container.h"
#include "tests/app/core/bili/fake_session_store.h"
#include "tests/fakes/fake_http_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QTemporaryDir>

namespace varnette::app::testing {

namespace {

// Wraps a payload as a successful answer. The outer code is 0 even for an unconfirmed sign-in
// poll, whose own code lies inside the payload.
QByteArray envelope(const QJsonObject& data) {
    return QJsonDocument(QJsonObject{{"code", 0}, {"message", "0"}, {"data", data}})
        .toJson(QJsonDocument::Compact);
}

// The id also sets the date, one hour per step: comment 11 is dated 1765843200 + 11 * 3600 =
// 1765882800, so higher ids are newer. The number of replies goes into the count field alone; the
// replies embedded in the answer are the previews, and the two may differ, as for comment 11 with
// a count of 26 and two previews.
QJsonObject fixtureComment(qint64 rpid, const QString& name, const QString& message, qint64 replies,
                           qint64 likes, const QJsonArray& previews = {}) {
    return {{"rpid", rpid},
            {"oid", 170001},
            {"type", 1},
            {"count", replies},
            {"like", likes},
            {"ctime", 1765843200 + rpid * 3600},
            {"member", QJsonObject{{"uname", name}, {"avatar", ""}}},
            {"content", QJsonObject{{"message", message}}},
            {"replies", previews}};
}

// The fake site's comments: two pages of root comments (one holding markup, one by a name that
// a cut would split inside an emoji) and 26 replies in two pages.
fakes::FakeResponse mainComments(const fakes::RecordedRequest& request) {
    // The presence of the parameter selects the second page and its value is not read, so a
    // request for the first page has to leave it out.
    const bool later = request.queryValue(u"pagination_str").has_value();
    QJsonArray replies;
    if (!later) {
        const QJsonArray previews{
            fixtureComment(901, QStringLiteral("路过的猫"),
                           QStringLiteral("前奏一响就想起那年夏天的晚风，和操场边🎵的歌"), 0, 3),
            fixtureComment(902, QStringLiteral("晚风"),
                           QStringLiteral("<b>加粗</b> 不会被当成标记"), 0, 1)};
        replies.append(
            fixtureComment(11, QStringLiteral("耳机常驻"),
                           QStringLiteral("<b>单曲循环</b> 第 100 遍 &amp; <a href=\"x\">链接</a>"),
                           26, 520, previews));
        replies.append(fixtureComment(12, QStringLiteral("一二三四五六七八九十一二三四五六七八九🎵"),
                                      QStringLiteral("编曲太舒服了，副歌的和声层次很丰富。"), 0,
                                      88));
        // A comment with an empty message, for the case where there is no text to show.
        replies.append(fixtureComment(13, QStringLiteral("夜跑的人"), QString(), 0, 2));
        // Ids 14 to 19 bring the first page to nine comments. The second page adds 20 to 23, which
        // makes the 13 given as all_count; the pinned and hot comments are not part of that sum.
        for (qint64 n = 14; n < 20; ++n) {
            replies.append(fixtureComment(n, QStringLiteral("听众%1").arg(n),
                                          QStringLiteral("第 %1 条评论：好听。").arg(n), 0, n));
        }
    } else {
        for (qint64 n = 20; n < 24; ++n) {
            replies.append(fixtureComment(n, QStringLiteral("听众%1").arg(n),
                                          QStringLiteral("后来的评论 %1").arg(n), 0, n));
        }
    }
    QJsonObject pagination;
    if (!later) {
        // The offset is JSON text inside a string, not a nested object. The second page leaves it
        // out and sets is_end, which ends the paging.
        pagination.insert("next_offset", R"({"type":1,"direction":1,"data":{"pn":2}})");
    }
    QJsonObject data{{"cursor", QJsonObject{{"is_end", later},
                                            {"next", later ? 3 : 2},
                                            {"all_count", 13},
                                            {"support_mode", QJsonArray{3, 2}},
                                            {"pagination_reply", pagination}}},
                     {"replies", replies},
                     {"config", QJsonObject{{"read_only", false}}}};
    // Pinned and hot comments come with the first page alone. Their ids 10 and 30 lie outside the
    // 11 to 23 of the list, so no comment shares an id with another.
    if (!later) {
        QJsonObject pinned = fixtureComment(10, QStringLiteral("UP主"),
                                            QStringLiteral("感谢收听，歌词在简介里～"), 0, 999);
        data.insert("top", QJsonObject{{"upper", pinned}});
        data.insert("hots", QJsonArray{fixtureComment(30, QStringLiteral("热评君"),
                                                      QStringLiteral("这首歌陪我度过了整个高三。"),
                                                      0, 12000)});
    }
    return fakes::FakeResponse::json(envelope(data));
}

// Serves the replies in pages of 20: page 1 holds n from 0 to 19, page 2 the six from 20 to 25,
// and page 3 starts at 40, past the end, so it is empty. The request's root id is not read, so any
// thread gets the replies of comment 11.
fakes::FakeResponse replyComments(const fakes::RecordedRequest& request) {
    const int page = request.queryValue(u"pn").value_or(QStringLiteral("1")).toInt();
    QJsonArray replies;
    const int first = (page - 1) * 20;
    for (int n = first; n < std::min(first + 20, 26); ++n) {
        replies.append(fixtureComment(1000 + n, QStringLiteral("回复者%1").arg(n + 1),
                                      QStringLiteral("回复第 %1 条 <i>斜体</i>").arg(n + 1), 0, n));
    }
    // The root has 521 likes here and 520 in the main list, so the two answers can be told apart.
    QJsonObject root = fixtureComment(11, QStringLiteral("耳机常驻"),
                                      QStringLiteral("<b>单曲循环</b> 第 100 遍"), 26, 521);
    return fakes::FakeResponse::json(
        envelope(QJsonObject{{"root", root},
                             {"page", QJsonObject{{"num", page}, {"size", 20}, {"count", 26}}},
                             {"replies", replies}}));
}

} // namespace

// Members are destroyed in reverse order, so the container goes before the server, the session
// store and the box store that its providers use, and the box store before its folder. Keep the
// container below them.
struct AccountFixture::Run {
    QTemporaryDir folder;
    std::unique_ptr<BoxStore> store;
    std::shared_ptr<FakeSessionStore> sessions = std::make_shared<FakeSessionStore>();
    fakes::FakeHttpServer server;
    std::unique_ptr<state::ProviderContainer> container;
    // Sent as the code of each poll. With any value but 0 the answer carries no cookies, so the
    // initial value signs no one in.
    int pollCode = 86101;
};

AccountFixture& AccountFixture::instance() {
    // Never destroyed: the screens that attached to its container may outlive a test.
    static AccountFixture* const fixture = new AccountFixture();
    return *fixture;
}

// Defined here because the unique_ptr to Run needs the complete type, which the header only
// declares.
AccountFixture::AccountFixture() = default;
AccountFixture::~AccountFixture() = default;

AccountFixture::Run& AccountFixture::run() {
    start();
    return *m_run;
}

void AccountFixture::start() {
    if (m_run) {
        return;
    }
    m_run = std::make_unique<Run>();
    // Handlers and overrides below keep this reference. It stays valid because Run lives on the
    // heap and m_run is not replaced once set.
    Run& run = *m_run;
    run.store = std::make_unique<BoxStore>(run.folder.path());
    // The adapters come before the boxes are opened, so the favourites records can be read and
    // written from the start.
    registerRecordAdapters(run.store->adapters());
    for (const char* box :
         {"prefs", "favorite_collections", "favorite_entries", "favorite_memberships"}) {
        async::runUntilDone(run.store->openBox(QString::fromLatin1(box)));
    }
    run.server.on("GET", "/x/passport-login/web/qrcode/generate", [](const auto&) {
        return fakes::FakeResponse::json(envelope(QJsonObject{
            {"url", "https://account.bilibili.com/h5/account-h5/auth/scan-web?navhide=1&"
                    "qrcode_key=8f2cd0a1b9e24c7f&from="},
            {"qrcode_key", "8f2cd0a1b9e24c7f"}}));
    });
    // The handler reads the code at each request, so setPollCode can confirm a sign-in that is
    // already being polled. The key in the request is not checked.
    run.server.on("GET", "/x/passport-login/web/qrcode/poll", [&run](const auto&) {
        fakes::FakeResponse response = fakes::FakeResponse::json(
            envelope(QJsonObject{{"code", run.pollCode}, {"message", ""}, {"refresh_token", "r"}}));
        // The cookies come only with the confirmation. Their values match those of signIn(), so
        // both ways in lead to the same user.
        if (run.pollCode == 0) {
            response = response.withHeader("Set-Cookie", "SESSDATA=s; Path=/")
                           .withHeader("Set-Cookie", "bili_jct=j; Path=/")
                           .withHeader("Set-Cookie", "DedeUserID=777; Path=/");
        }
        return response;
    });
    // Reports a signed-in user whatever cookies arrive, so being signed out has to come from the
    // session on the client's side, not from this answer.
    run.server.on("GET", "/x/web-interface/nav", [](const auto&) {
        return fakes::FakeResponse::json(envelope(QJsonObject{
            {"isLogin", true},
            {"mid", 777},
            {"uname", "夜听者"},
            {"face", ""},
            {"wbi_img",
             QJsonObject{
                 {"img_url", "https://i0.hdslb.com/bfs/wbi/7cd084941338484aae1ad9425b84077c.png"},
                 {"sub_url",
                  "https://i0.hdslb.com/bfs/wbi/4932caff0ff746eab6f01bf08b70ac45.png"}}}}));
    });
    run.server.on("POST", "/login/exit/v2", [](const auto&) {
        return fakes::FakeResponse::json(R"({"code":0,"status":true})");
    });
    run.server.on("GET", "/x/v2/reply/wbi/main", &mainComments);
    run.server.on("GET", "/x/v2/reply/reply", &replyComments);
    const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(run.server.port());
    // Built after the server and the boxes because its overrides need the port and the opened
    // boxes. The origin is captured by value, since the local string ends with this method.
    run.container = std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
        biliSiteHostsProvider.overrideWith(
            [origin](auto&) { return BiliSiteHosts::allAt(origin); }),
        biliSessionStoreOverride(run.sessions),
        favoritesLocalRepositoryProvider.overrideWith([&run](auto&) {
            return std::make_shared<FavoritesLocalRepository>(
                run.store->typedBox<FavoriteCollection>(QStringLiteral("favorite_collections")),
                run.store->typedBox<FavoriteEntry>(QStringLiteral("favorite_entries")),
                run.store->typedBox<FavoriteMembership>(QStringLiteral("favorite_memberships")));
        })});
    // Favourites are initialised before the container is handed over, so a screen that attaches
    // finds them loaded.
    async::runUntilDone(run.container->read(favoritesControllerProvider).initialize());
    ScreenContainer::set(run.container.get());
}

// Gives the session controller a complete session directly. The cookie text repeats the three
// values held in their own fields, so they must change together, and the user id and name must
// match the account answer in start().
void AccountFixture::signIn() {
    BiliSession session;
    session.sessData = QStringLiteral("s");
    session.biliJct = QStringLiteral("j");
    session.dedeUserId = QStringLiteral("777");
    session.cookie = QStringLiteral("SESSDATA=s; bili_jct=j; DedeUserID=777");
    session.mid = 777;
    session.uname = QStringLiteral("夜听者");
    session.imgKey = QStringLiteral("7cd084941338484aae1ad9425b84077c");
    session.subKey = QStringLiteral("4932caff0ff746eab6f01bf08b70ac45");
    async::runUntilDone(
        run().container->read(biliSessionControllerProvider).adoptAuthenticatedSession(session));
}

void AccountFixture::signOut() {
    async::runUntilDone(run().container->read(biliSessionControllerProvider).clearSession());
}

// A container without a session counts as signed out, just like a fixture that has not started.
bool AccountFixture::signedIn() const {
    if (!m_run) {
        return false;
    }
    const auto& session = m_run->container->read(biliSessionControllerProvider).state();
    return session && session->isLoggedIn();
}

// Creates the collections one after another. The limit is compared with the index, so with three
// names and 2 the first two get an entry, and a limit above the number of names fills them all.
void AccountFixture::addCollections(const QStringList& names, int withEntries) {
    FavoritesController& favorites = run().container->read(favoritesControllerProvider);
    for (qsizetype i = 0; i < names.size(); ++i) {
        async::runUntilDone(favorites.createCollection(names[i]));
        if (i < withEntries) {
            PlayableItem item;
            // The ids depend on the position alone, so a second call uses the same ids again under
            // other titles.
            item.aid = 100 + i;
            item.bvid = QStringLiteral("BV1fixture%1").arg(i);
            item.title = names[i] + QStringLiteral(" 的第一首");
            item.cid = 7;
            item.page = 1;
            // The id can be looked up here because the creation above has already been waited for.
            async::runUntilDone(favorites.addToCollection(collectionId(names[i]), item));
        }
    }
}

// Gives the first match in the controller's order, so of two collections with one name only the
// earlier can be found.
QString AccountFixture::collectionId(const QString& name) const {
    if (!m_run) {
        return {};
    }
    for (const auto& collection :
         m_run->container->read(favoritesControllerProvider).state().collections) {
        if (collection.name == name) {
            return collection.id;
        }
    }
    return {};
}

void AccountFixture::setPollCode(int code) {
    run().pollCode = code;
}

// Counts since the fixture started, not since the test began, so a test in a shared process should
// compare the counts before and after its action. The path must match exactly.
int AccountFixture::requestCount(const QString& path) const {
    if (!m_run) {
        return 0;
    }
    int count = 0;
    for (const auto& request : m_run->server.requests()) {
        count += request.path == path.toUtf8() ? 1 : 0;
    }
    return count;
}

bool AccountFixture::qrPolling() const {
    // Only asked while the sign-in page follows the controller.
    return m_run && m_run->container->read(biliAuthControllerProvider).isPolling();
}

// The video id equals the oid in fixtureComment, so the target and the served comments belong
// together. This needs no started fixture.
QVariant AccountFixture::commentTarget(const QString& title) const {
    return QVariant::fromValue(
        CommentTarget::video(170001, QStringLiteral("BV1xx411c7mD"), title, QString()));
}

void AccountFixture::open() {
    start();
}

} // namespace varnette::app::testing

// Runs when the application object is constructed, so the type is registered before any test file
// imports it.
static void registerAccountFixture() {
    qmlRegisterSingletonType<varnette::app::testing::AccountFixture>(
        "VarnetteTest.Account", 1, 0, "AccountFixture", [](QQmlEngine*, QJSEngine*) -> QObject* {
            auto* fixture = &varnette::app::testing::AccountFixture::instance();
            // Without this the engine would own the object returned to it and delete it on
            // shutdown, while instance() would still hand it out.
            QQmlEngine::setObjectOwnership(fixture, QQmlEngine::CppOwnership);
            return fixture;
        });
}
Q_COREAPP_STARTUP_FUNCTION(registerAccountFixture)
