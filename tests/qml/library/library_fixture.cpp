/*
 * Runs a scripted site, a temporary local store and a player with a fake backend behind one
 * provider container, so QML tests can drive search, ranking, favourites, recent items and the
 * queue. The first start() sets up the store, then the handlers, then the container, and hands it
 * to the screens. Setters start the fixture themselves and change values that the handlers read at
 * each request; seeding methods write through repositories or controllers. Queries read the
 * container's state or the server's recorded requests, and give an empty or neutral value before
 * the start. All of it lasts for the whole process, so counts and stored data add up across tests.
 */
#include "tests/qml/library/library_fixture.h"

#include "tests/app/feature/player/controller/fake_playback_backend.h"
#include "tests/fakes/fake_http_server.h"

#include "app/common/screen_container.h"
#include "app/core/bili/bili_session_store.h"
#include "app/core/bili/bili_site_hosts.h"
#include "app/core/settings/app_settings_store_provider.h"
#include "app/core/settings/settings_keys.h"
#include "app/core/storage/local_store.h"
#include "app/feature/favorites/data/favorites_local_repository.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/home/logic/music_ranking_controller.h"
#include "app/feature/player/data/player_queue_local_repository.h"
#include "app/feature/player/engine/app_audio_handler.h"
#include "app/feature/player/logic/player_controller.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "app/feature/recent/data/recent_playback_local_repository.h"
#include "app/record_adapters.h"
#include "platform/async/run_until_done.h"
#include "platform/state/provider_container.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <chrono>

namespace varnette::app::testing {

namespace {

using fakes::FakeResponse;
using fakes::RecordedRequest;

// Shared by the handler and the request counter, so the two cannot drift apart.
const QByteArray kLibrarySearchPath = "/x/web-interface/wbi/search/type";

// Signing keys and nothing else: searches are signed, no one is signed in.
class LibrarySessionStore : public BiliSessionStore {
public:
    // Each load builds the same session again; since save and clear discard their work, nothing a
    // test does can change what is loaded.
    std::optional<BiliSession> load() const override {
        BiliSession session;
        session.imgKey = QStringLiteral("7cd084941338484aae1ad9425b84077c");
        session.subKey = QStringLiteral("4932caff0ff746eab6f01bf08b70ac45");
        return session;
    }
    QCoro::Task<void> save(BiliSession) override { co_return; }
    QCoro::Task<void> clear() override { co_return; }
};

// The code and message can be set, so the same envelope also serves for failures reported in the
// body.
QByteArray libraryEnvelope(const QJsonValue& data, int code = 0,
                           const QString& message = QStringLiteral("0")) {
    const QJsonObject body{{"code", code}, {"message", message}, {"ttl", 1}, {"data", data}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Hits are numbered from `first`, and the number goes into the ids and titles, so the pages of one
// search do not overlap. The ids do not depend on the keyword: two searches return the same ids
// under different titles.
QJsonArray librarySearchHits(const QString& keyword, int count, int first) {
    static const QStringList authors{QStringLiteral("唱见阿澄"), QStringLiteral("夏夜乐队"),
                                     QStringLiteral("钢琴师小林")};
    static const QStringList kinds{QStringLiteral("翻唱"), QStringLiteral("原创音乐"),
                                   QStringLiteral("演奏")};
    QJsonArray hits;
    for (int n = first; n < first + count; ++n) {
        // The keyword comes wrapped in highlight markup inside the title. When n % 3 is 1, as for
        // 1, 4 and 7, the title holds it twice.
        const QString mark = QStringLiteral("<em class=\"keyword\">%1</em>").arg(keyword);
        // The other fields vary with n too: hit 20 takes the authors and kinds at index 20 % 3 = 2
        // and lasts 3 + 2 minutes and 20 seconds, written 5:20.
        hits.append(QJsonObject{
            {"type", "video"},
            {"aid", 1000 + n},
            {"bvid", QStringLiteral("BV1hit%1").arg(n)},
            {"author", authors.at(n % authors.size())},
            {"title", n % 3 == 1 ? QStringLiteral("【%1】%2单曲 %3 · 完整版").arg(mark, mark).arg(n)
                                 : QStringLiteral("%1单曲 %2").arg(mark).arg(n)},
            {"pic", ""},
            {"play", 12345 * n},
            {"video_review", 37 * n},
            {"pubdate", 1700000000 + 86400 * n},
            {"duration", QStringLiteral("%1:%2").arg(3 + n % 3).arg(n % 60, 2, 10, QChar(u'0'))},
            {"typename", kinds.at(n % kinds.size())}});
    }
    return hits;
}

// The nine titles repeat, but the number after them keeps each one distinct: entry 10 has the
// first title again with #10. Tags are picked by n % 5, so entry 1 gets the second tag and entry 5
// the first. A count of zero gives an empty list.
QJsonArray libraryRankingEntries(int count) {
    static const QStringList songs{QStringLiteral("晴天（钢琴版）"),
                                   QStringLiteral("夜曲 · 2024 巡回演唱会现场"),
                                   QStringLiteral("起风了"),
                                   QStringLiteral("孤勇者 交响乐版"),
                                   QStringLiteral("平凡之路"),
                                   QStringLiteral("【4K】光年之外 · 官方 MV"),
                                   QStringLiteral("稻香"),
                                   QStringLiteral("小幸运 cover"),
                                   QStringLiteral("十年")};
    static const QStringList tags{QStringLiteral("翻唱"), QStringLiteral("原创音乐"),
                                  QStringLiteral("演奏"), QStringLiteral("音乐现场"),
                                  QStringLiteral("VOCALOID")};
    QJsonArray list;
    for (int n = 1; n <= count; ++n) {
        list.append(
            QJsonObject{{"aid", 8000 + n},
                        {"bvid", QStringLiteral("BV1rank%1").arg(n)},
                        {"title", songs.at((n - 1) % songs.size()) + QStringLiteral(" #%1").arg(n)},
                        {"pic", ""},
                        {"tname", tags.at(n % tags.size())},
                        {"duration", 180 + n},
                        {"owner", QJsonObject{{"name", QStringLiteral("音乐人 %1").arg(n)}}},
                        {"stat", QJsonObject{{"view", 10000 * n}}}});
    }
    return list;
}

} // namespace

// The container is declared after the folder, the server and the audio handler, so it is destroyed
// before them. The player controller inside it holds a plain pointer to the handler and relies on
// this order.
struct LibraryFixture::Run {
    QTemporaryDir folder;
    fakes::FakeHttpServer server;
    AppAudioHandler handler{nullptr};
    FakePlaybackBackend* backend = nullptr;
    std::unique_ptr<state::ProviderContainer> container;
    std::chrono::milliseconds searchDelay{0};
    // With the initial 0 and no failure text, the ranking answers successfully with an empty list
    // until setRanking is called.
    int rankingCount = 0;
    std::chrono::milliseconds rankingDelay{0};
    // Any text here turns the ranking answer into a failure with this message, whatever the count.
    QString rankingFailure;
    state::LivenessToken rankingController;
};

LibraryFixture& LibraryFixture::instance() {
    // Never destroyed: the pages' bridges may follow its container to the end.
    static LibraryFixture* const fixture = new LibraryFixture();
    return *fixture;
}

// Both are defined where Run is complete, as its unique_ptr needs for deletion.
LibraryFixture::LibraryFixture() = default;
LibraryFixture::~LibraryFixture() = default;

void LibraryFixture::start() {
    if (m_run) {
        return;
    }
    m_run = std::make_unique<Run>();
    // The lambdas below capture this reference; Run stays at its heap address because m_run is set
    // once.
    Run& run = *m_run;
    // The local store has to exist before the container is used, because the player override takes
    // its queue box from localStore().
    async::runUntilDone(initLocalStore(run.folder.path(), registerRecordAdapters));

    // The keyword picks the outcome: one word fails with -400 in the body, one finds nothing, and
    // any other gets 20 hits. The first number is (page - 1) * 20 + 1, so page 2 holds hits 21 to
    // 40. Three pages are announced, but the handler does not enforce that limit: page 4 would
    // still get hits 61 to 80.
    run.server.on("GET", kLibrarySearchPath, [&run](const RecordedRequest& request) {
        const QString keyword = request.queryValue(u"keyword").value_or(QString());
        const int page = request.queryValue(u"page").value_or(QStringLiteral("1")).toInt();
        FakeResponse response;
        if (keyword == QStringLiteral("坏词")) {
            response = FakeResponse::json(libraryEnvelope(QJsonObject{}, -400, "请求错误"));
        } else {
            const int hits = keyword == QStringLiteral("无结果") ? 0 : 20;
            response = FakeResponse::json(libraryEnvelope(
                QJsonObject{{"page", page},
                            {"numPages", hits > 0 ? 3 : 0},
                            {"result", librarySearchHits(keyword, hits, (page - 1) * 20 + 1)}}));
        }
        // Read when the request arrives, so a new delay applies to later requests and not to one
        // already being answered.
        response.headerDelay = run.searchDelay;
        return response;
    });
    // Both suggestions are built from the term, so a test can tell which input a list belongs to.
    // The payload lies under result instead of data, which is why libraryEnvelope is not used.
    run.server.on("GET", "/main/suggest", [](const RecordedRequest& request) {
        const QString term = request.queryValue(u"term").value_or(QString());
        QJsonArray tags;
        for (const QString& value :
             {term + QStringLiteral("限定"), term + QStringLiteral("现场版")}) {
            tags.append(QJsonObject{{"value", value}, {"term", value}, {"ref", 0}});
        }
        const QJsonObject body{{"code", 0}, {"result", QJsonObject{{"tag", tags}}}};
        return FakeResponse::json(QJsonDocument(body).toJson(QJsonDocument::Compact));
    });

    run.server.on("GET", "/x/web-interface/ranking/v2", [&run](const RecordedRequest&) {
        FakeResponse response = FakeResponse::json(
            run.rankingFailure.isEmpty()
                ? libraryEnvelope(QJsonObject{{"list", libraryRankingEntries(run.rankingCount)}})
                : libraryEnvelope(QJsonObject{}, -500, run.rankingFailure));
        response.headerDelay = run.rankingDelay;
        return response;
    });

    const BiliSiteHosts hosts =
        BiliSiteHosts::allAt(QStringLiteral("http://127.0.0.1:%1").arg(run.server.port()));
    // Hosts, session and player are replaced; the favourites and recent repositories are not
    // overridden here. The hosts are captured by value because the local variable ends with
    // start().
    run.container = std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
        biliSiteHostsProvider.overrideWith([hosts](state::ProviderRef&) { return hosts; }),
        biliSessionStoreOverride(std::make_shared<LibrarySessionStore>()),
        playerControllerProvider.overrideWith([&run](state::ProviderRef& ref) {
            auto fake = std::make_unique<FakePlaybackBackend>();
            run.backend = fake.get();
            PlayerControllerDeps deps;
            deps.backend = std::move(fake);
            // The handler stays owned by Run; the controller gets just its address.
            deps.audioHandler = &run.handler;
            deps.settings = ref.read(appSettingsStoreProvider);
            // The queue goes through a real repository over the temporary store, so saving it
            // touches no data of the user.
            deps.queueRepository =
                PlayerQueueLocalRepository(localStore().typedBox<PersistedPlaybackQueue>(
                    QString(box_names::playerQueueSnapshot)));
            // The quality preference stays automatic because a change to it is dropped. The
            // recorder below does nothing either, so items played by this controller are not
            // reported as recent.
            deps.readPreference = [] { return PlayerAudioQualityPreference::automatic; };
            deps.setPreference = [](PlayerAudioQualityPreference) -> QCoro::Task<void> {
                co_return;
            };
            deps.recordRecent = [](const PlayableItem&) {};
            return std::make_unique<PlayerController>(std::move(deps));
        })});
    // Handed over last, so a screen that attaches finds the container complete.
    ScreenContainer::set(run.container.get());
}

// Starts the fixture first, since a test may set the delay before any page exists.
void LibraryFixture::setSearchDelay(int milliseconds) {
    start();
    m_run->searchDelay = std::chrono::milliseconds(milliseconds);
}

int LibraryFixture::searchRequests() const {
    return searchRequestsForPage(0);
}

// Page 0 counts the searches for all pages. A request without a page parameter is counted only
// that way, although the handler answers it as page 1.
int LibraryFixture::searchRequestsForPage(int page) const {
    if (!m_run) {
        return 0;
    }
    int count = 0;
    for (const RecordedRequest& request : m_run->server.requests()) {
        if (request.path == kLibrarySearchPath &&
            (page == 0 || request.queryValue(u"page") == QString::number(page))) {
            ++count;
        }
    }
    return count;
}

// Writes the list to the settings as a JSON array of strings. It replaces the stored history
// instead of adding to it, so an empty list clears it.
void LibraryFixture::storeHistory(const QStringList& keywords) {
    start();
    const QByteArray text =
        QJsonDocument(QJsonArray::fromStringList(keywords)).toJson(QJsonDocument::Compact);
    async::runUntilDone(
        m_run->container->read(appSettingsStoreProvider)
            .writeString(settings_keys::searchHistory.name, QString::fromUtf8(text)));
}

QStringList LibraryFixture::queueTitles() const {
    QStringList titles;
    if (m_run) {
        for (const PlayableItem& item :
             m_run->container->read(playerControllerProvider).state().queue) {
            titles.append(item.title);
        }
    }
    return titles;
}

QString LibraryFixture::queueSource() const {
    if (!m_run) {
        return {};
    }
    return m_run->container->read(playerControllerProvider)
        .state()
        .queueSourceLabel.value_or(QString());
}

// Gives -1 both before the start and for a queue without a current item, so a test cannot tell
// these two apart by this value.
int LibraryFixture::queueIndex() const {
    if (!m_run) {
        return -1;
    }
    return m_run->container->read(playerControllerProvider).state().currentQueueIndex.value_or(-1);
}

// Sets all three values at once, so a call without a failure text also ends an earlier failure.
// They apply from the next ranking request on.
void LibraryFixture::setRanking(int count, int delayMilliseconds, const QString& failure) {
    start();
    m_run->rankingCount = count;
    m_run->rankingDelay = std::chrono::milliseconds(delayMilliseconds);
    m_run->rankingFailure = failure;
}

// Counts since the start of the fixture, so a test should compare two readings rather than expect
// a fixed total.
int LibraryFixture::rankingRequests() const {
    if (!m_run) {
        return 0;
    }
    int count = 0;
    for (const RecordedRequest& request : m_run->server.requests()) {
        count += request.path == "/x/web-interface/ranking/v2" ? 1 : 0;
    }
    return count;
}

// Keeps a liveness token of the current controller instead of the controller itself, so a test can
// close the page and then ask whether the controller went with it.
void LibraryFixture::noteRankingController() {
    start();
    m_run->rankingController = m_run->container->read(musicRankingControllerProvider).liveness();
}

// Also true before the fixture has started, so the answer tells something only after
// noteRankingController().
bool LibraryFixture::rankingControllerGone() const {
    return !m_run || !m_run->rankingController;
}

// Fills one collection with numbered items by writing to the repository directly, then makes the
// controller load the result. Entries and the memberships of other collections are read first and
// passed on with the new ones.
void LibraryFixture::seedCollection(const QString& id, const QString& name, int count) {
    start();
    FavoritesController& favorites = m_run->container->read(favoritesControllerProvider);
    async::runUntilDone(favorites.initialize());
    const auto repository = m_run->container->read(favoritesLocalRepositoryProvider);
    FavoritesState state = repository->loadState();
    QList<FavoriteMembership> memberships;
    for (const FavoriteMembership& membership : state.memberships) {
        // Earlier memberships of this collection are left out, so seeding it with 3 items after 10
        // does not pass the old ten on.
        if (membership.collectionId() != id) {
            memberships.append(membership);
        }
    }
    const time::DateTime now = time::DateTime::nowLocal();
    QList<FavoriteEntry> entries = state.entries;
    static const QStringList singers{QStringLiteral("周杰伦"), QStringLiteral("陈奕迅"),
                                     QStringLiteral("邓紫棋"), QStringLiteral("朴树")};
    for (int n = 1; n <= count; ++n) {
        PlayableItem item;
        item.aid = 20000 + n;
        item.bvid = QStringLiteral("BV1fav%1").arg(n);
        item.title = QStringLiteral("第 %1 首").arg(n);
        item.author = singers.at(n % singers.size());
        item.cid = 500 + n;
        // Every fourth item is the second page of its video and has a page title, so the list
        // mixes items with and without one.
        item.page = n % 4 == 0 ? 2 : 1;
        if (n % 4 == 0) {
            item.pageTitle = QStringLiteral("现场版");
        }
        // Minutes run from 3 to 6 and seconds are padded to two digits: item 5 gives 3 + 1 and 5,
        // written 04:05.
        item.durationText = QStringLiteral("0%1:%2").arg(3 + n % 4).arg(n % 60, 2, 10, QChar(u'0'));
        // Items are dated one second apart and the last is the newest: with a count of 3 they lie
        // 2, 1 and 0 seconds before now. Equal dates would leave an order by date undecided.
        const time::DateTime added = time::DateTime::fromMicrosecondsSinceEpoch(
            now.microsecondsSinceEpoch() - 1000000LL * (count - n), now.isUtc());
        entries.append(FavoriteEntry::fromPlayableItem(item, added));
        // The membership carries the same date as its entry, so sorting by either gives one order.
        memberships.append(FavoriteMembership::create(id, item.stableId(), added));
    }
    FavoriteCollection collection;
    collection.id = id;
    collection.name = name;
    collection.createdAt = now;
    collection.updatedAt = now;
    async::runUntilDone(repository->saveAll({collection}, entries, memberships));
    // The controller does not see writes made directly to the repository, so without this its
    // state would still be the old one.
    async::runUntilDone(favorites.reload());
}

// Removes the entries one by one through the controller, so no reload follows as it does in
// seedCollection.
void LibraryFixture::clearLiked() {
    start();
    FavoritesController& favorites = m_run->container->read(favoritesControllerProvider);
    for (const FavoriteEntry& entry :
         favorites.state().itemsForCollection(QStringLiteral("liked"))) {
        async::runUntilDone(
            favorites.removeFromCollection(QStringLiteral("liked"), entry.itemId()));
    }
}

void LibraryFixture::seedRecent(const QStringList& titles) {
    start();
    auto repository = m_run->container->read(recentPlaybackLocalRepositoryProvider);
    qint64 time = QDateTime::currentMSecsSinceEpoch();
    // Walks backwards while the time grows, so the first title becomes the most recent: of three
    // titles, index 2 gets the start time plus 1 ms and index 0 plus 3 ms. The steps also keep the
    // times distinct.
    for (qsizetype i = titles.size() - 1; i >= 0; --i) {
        RecentPlaybackEntry entry;
        entry.aid = 30000 + i;
        entry.bvid = QStringLiteral("BV1recent%1").arg(i);
        entry.title = titles.at(i);
        entry.author = QStringLiteral("歌手");
        entry.cid = 900 + i;
        entry.playedAtEpochMs = ++time;
        // Each save is waited for, so all entries are stored when the method returns.
        async::runUntilDone(repository->saveEntry(entry));
    }
}

// Compares titles exactly and lists the collections in the controller's order.
QStringList LibraryFixture::collectionsHolding(const QString& title) const {
    QStringList names;
    if (!m_run) {
        return names;
    }
    const FavoritesState& state = m_run->container->read(favoritesControllerProvider).state();
    for (const FavoriteCollection& collection : state.collections) {
        for (const FavoriteEntry& entry : state.itemsForCollection(collection.id)) {
            if (entry.title() == title) {
                names.append(collection.name);
                // One match is enough; going on would list the name again for a second entry with
                // the same title.
                break;
            }
        }
    }
    return names;
}

} // namespace varnette::app::testing

namespace {

void registerLibraryFixture() {
    qmlRegisterSingletonType<varnette::app::testing::LibraryFixture>(
        "VarnetteTest.Library", 1, 0, "LibraryFixture", [](QQmlEngine*, QJSEngine*) -> QObject* {
            auto* fixture = &varnette::app::testing::LibraryFixture::instance();
            // The engine would otherwise take ownership and delete the shared instance on
            // shutdown, although a later engine in the process gets the same pointer.
            QQmlEngine::setObjectOwnership(fixture, QQmlEngine::CppOwnership);
            return fixture;
        });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerLibraryFixture)
