/*
 * Serves made-up search and suggestion replies to app code that runs unchanged behind a provider
 * container. The free functions build the JSON bodies, and the test class puts the server, storage
 * and overrides together. Requests go from the code under test to the local server, which records
 * them, while the history goes to a box on disk that tests can also read directly. Stored data a
 * controller loads while being built must be written before the container is first asked for that
 * controller.
 */
#pragma once

// A loopback fake of the video site's search and suggestion services, a signing session and
// a "prefs" box and the favourites' boxes in a temporary folder whose writes can be made to
// fail, behind one container.
#include "app/core/bili/bili_session_store.h"
#include "app/core/bili/bili_wbi_signer.h"
#include "app/core/settings/app_settings_store_provider.h"
#include "app/core/storage/box_store.h"
#include "app/core/storage/box_write_hook.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/search/data/bili_search_repository.h"
#include "app/feature/search/data/search_history_store.h"
#include "app/feature/search/logic/search_page_controller.h"
#include "app/record_adapters.h"
#include "tests/app/core/bili/bili_site_fixture.h"
#include "tests/app/core/bili/bili_test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <memory>

namespace varnette::app::testing {

inline const QString kSearchPath = QStringLiteral("/x/web-interface/wbi/search/type");

// Both keys are fixed, so signing a search needs no session data from elsewhere.
inline BiliSession searchSigningSession() {
    BiliSession session;
    session.imgKey = QStringLiteral("7cd084941338484aae1ad9425b84077c");
    session.subKey = QStringLiteral("4932caff0ff746eab6f01bf08b70ac45");
    return session;
}

// One hit as the site sends it.
inline QJsonObject searchHit(int n) {
    // Hits differ in their ids and title alone: n = 200 gives id 1200 and "BV1hit200". The title
    // carries highlighting markup and the picture address has no scheme, so a reader has to deal
    // with both.
    return {{"type", "video"},
            {"id", 1000 + n},
            {"aid", 1000 + n},
            {"bvid", QStringLiteral("BV1hit%1").arg(n)},
            {"author", "唱见A"},
            {"title", QStringLiteral("<em class=\"keyword\">夏日</em>单曲 %1").arg(n)},
            {"pic", "//i0.hdslb.com/bfs/archive/cover.jpg"},
            {"play", 123456},
            {"video_review", 789},
            {"pubdate", 1700000000},
            {"duration", "3:05"},
            {"typename", "翻唱"},
            {"description", "作词：某人"}};
}

// Runs from first up to but not including first + count, so (20, 200) gives 200 to 219 and a count
// of 0 gives an empty array.
inline QJsonArray searchHits(int count, int first = 1) {
    QJsonArray hits;
    for (int n = first; n < first + count; ++n) {
        hits.append(searchHit(n));
    }
    return hits;
}

// Success is code 0. For a failure pass another code with its message; data given as {} is sent as
// JSON null.
inline QByteArray searchEnvelope(const QJsonValue& data, int code = 0,
                                 const QString& message = QStringLiteral("0")) {
    const QJsonObject body{{"code", code}, {"message", message}, {"ttl", 1}, {"data", data}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// An empty list still yields "result" with an empty "tag" array, not a body without it.
inline QByteArray suggestionBody(const QStringList& values) {
    QJsonArray tags;
    for (const QString& value : values) {
        tags.append(QJsonObject{{"value", value}, {"term", value}, {"ref", 0}});
    }
    const QJsonObject body{
        {"exp_str", "8015#"}, {"code", 0}, {"result", QJsonObject{{"tag", tags}}}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// Members are destroyed in reverse order, so the store goes before the container does, and the
// folder goes after the store. The destructor therefore disposes of the container itself, while
// the store its providers use still exists.
class SearchSiteTest : public ::testing::Test {
protected:
    SearchSiteTest() {
        // The hook looks at failWrites on each write, so a test can switch failures on after
        // setup. Returning -1 reports the write as failed.
        m_store = std::make_unique<BoxStore>(
            m_directory.path(), [this](QFile& file, qint64 offset, QByteArrayView bytes) -> qint64 {
                return failWrites ? -1 : writeAtOffset(file, offset, bytes);
            });
        registerRecordAdapters(m_store->adapters());
        // Opened up front because settings() and the overrides below fetch these boxes without
        // opening them.
        for (const char* box :
             {"prefs", "favorite_collections", "favorite_entries", "favorite_memberships"}) {
            await(m_store->openBox(QString::fromLatin1(box)));
        }
        container = std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
            biliSiteHostsProvider.overrideWith([this](auto&) { return hostsAt(server); }),
            biliSessionStoreOverride(std::make_shared<FakeSessionStore>(searchSigningSession())),
            appSettingsStoreProvider.overrideWith([this](auto&) { return settings(); }),
            favoritesControllerProvider.overrideWith([this](auto&) {
                return std::make_unique<FavoritesController>(
                    std::make_shared<FavoritesLocalRepository>(
                        m_store->typedBox<FavoriteCollection>(
                            QStringLiteral("favorite_collections")),
                        m_store->typedBox<FavoriteEntry>(QStringLiteral("favorite_entries")),
                        m_store->typedBox<FavoriteMembership>(
                            QStringLiteral("favorite_memberships"))));
            })});
    }
    ~SearchSiteTest() override {
        // The subscription belongs to the container, so it is let go before that is disposed of.
        m_followRepository.reset();
        container->dispose();
    }

    // Each call makes a new store over the same "prefs" box, so what one writes another reads.
    AppSettingsStore settings() {
        return AppSettingsStore(m_store->typedBox<QString>(QStringLiteral("prefs")));
    }
    // Goes past the history store to the raw entry, so no entry can be told from an empty list.
    std::optional<QString> storedHistory() {
        return m_store->typedBox<QString>(QStringLiteral("prefs"))
            .get(QString(settings_keys::searchHistory.name));
    }
    // The text is stored as given, so it should be the JSON list the history is kept as, such as
    // ["旧词"]. It returns once the write has finished.
    void storeHistory(const QString& text) {
        await(settings().writeString(settings_keys::searchHistory.name, text));
    }

    // Followed from its first use: an unfollowed repository goes away on a later turn of the
    // event loop, in the middle of a request.
    BiliSearchRepository& repository() {
        if (!m_followRepository) {
            m_followRepository = std::make_unique<state::Subscription>(
                container->watch(biliSearchRepositoryProvider));
        }
        return container->read(biliSearchRepositoryProvider);
    }

    // Answers the next search alone and ahead of a registered handler. Call it once per expected
    // request, in the order they will be sent.
    void answerSearch(const QJsonObject& data, std::chrono::milliseconds delay = {}) {
        fakes::FakeResponse response = fakes::FakeResponse::json(searchEnvelope(data));
        response.headerDelay = delay;
        server.enqueue("GET", kSearchPath.toUtf8(), response);
    }

    QList<fakes::RecordedRequest> requestsTo(QByteArrayView path) const {
        return recordedRequestsTo(server, path);
    }

    fakes::FakeHttpServer server;
    std::unique_ptr<state::ProviderContainer> container;
    bool failWrites = false;

private:
    std::unique_ptr<state::Subscription> m_followRepository;
    QTemporaryDir m_directory;
    std::unique_ptr<BoxStore> m_store;
};

} // namespace varnette::app::testing
