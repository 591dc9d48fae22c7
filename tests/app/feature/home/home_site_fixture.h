/*
 * Builds the ranking's JSON answers and runs a provider container whose site hosts point at a
 * local server. A test queues an answer first, then reads the repository or a controller from the
 * container, and afterwards inspects the requests the server recorded. Answers are wrapped in the
 * code, message and data envelope, so a test supplies just the data unless it wants a failure
 * code. The server and the container are shared by a test's steps, and queued answers are used up
 * in order.
 */
#pragma once

// A loopback fake of the site's music ranking behind one container, with a session of the
// test's choosing.
#include "app/core/bili/bili_session_store.h"
#include "app/feature/home/data/varnette_ranking_repository.h"
#include "app/feature/home/logic/music_ranking_controller.h"
#include "tests/app/core/bili/bili_test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

namespace varnette::app::testing {

inline const QByteArray kRankingPath = "/x/web-interface/ranking/v2";

inline QByteArray rankingEnvelope(const QJsonValue& data, int code = 0,
                                  const QString& message = QStringLiteral("0")) {
    const QJsonObject body{{"code", code}, {"message", message}, {"data", data}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

// One entry as the site sends it.
inline QJsonObject rankingEntry(int n, const QString& tag = QStringLiteral("翻唱")) {
    // The title and the owner's name carry spaces on purpose, so that trimming shows in the
    // results. Entry 1 gets aid 5001 and bvid BV1rank1.
    return {{"aid", 5000 + n},
            {"bvid", QStringLiteral("BV1rank%1").arg(n)},
            {"title", QStringLiteral("  热榜单曲 %1 ").arg(n)},
            {"pic", "http://i0.hdslb.com/bfs/archive/rank.jpg"},
            {"tname", tag},
            {"duration", 185},
            {"owner", QJsonObject{{"mid", 7}, {"name", " 歌手 "}}},
            {"stat", QJsonObject{{"view", 12345}}}};
}

class RankingSiteTest : public ::testing::Test {
protected:
    // Without an argument the session store starts with no session at all, which differs from a
    // session lacking its keys.
    explicit RankingSiteTest(std::optional<BiliSession> session = std::nullopt) {
        container = std::make_unique<state::ProviderContainer>(std::vector<state::ProviderOverride>{
            biliSiteHostsProvider.overrideWith([this](auto&) { return hostsAt(server); }),
            biliSessionStoreOverride(std::make_shared<FakeSessionStore>(std::move(session)))});
    }
    // Disposed while the server still exists; the hosts override captures this fixture and reads
    // the server through it.
    ~RankingSiteTest() override { container->dispose(); }

    VarnetteRankingRepository& repository() {
        return container->read(varnetteRankingRepositoryProvider);
    }
    void answerRanking(const QJsonValue& data) {
        server.enqueue("GET", kRankingPath, fakes::FakeResponse::json(rankingEnvelope(data)));
    }
    // Picks the ranking's requests by path, so that others reaching the same server don't disturb
    // the counts tests make of retries.
    QList<fakes::RecordedRequest> rankingRequests() const {
        QList<fakes::RecordedRequest> found;
        for (const auto& request : server.requests()) {
            if (request.path == kRankingPath) {
                found.append(request);
            }
        }
        return found;
    }

    fakes::FakeHttpServer server;
    std::unique_ptr<state::ProviderContainer> container;
};

} // namespace varnette::app::testing
