#pragma once

#include "app/core/bili/bili_api_client.h"
#include "app/feature/home/domain/music_ranking_item.h"
#include "platform/state/provider_ref.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// The site's ranking of its music zone, one request, no state of its own.
class VarnetteRankingRepository {
public:
    explicit VarnetteRankingRepository(BiliApiClient& api);
    VarnetteRankingRepository(const VarnetteRankingRepository&) = delete;
    VarnetteRankingRepository& operator=(const VarnetteRankingRepository&) = delete;

    // The entries in the answer's order, every tag included. A "data" that is missing or no
    // object throws VarnetteRankingException; a "list" that is no list, or a field of the wrong
    // kind (or a number out of range) in an entry, json::TypeError: the whole list fails. The
    // client's failures pass unchanged.
    QCoro::Task<QList<MusicRankingItem>> fetchMusicRanking(bool requiresWbi);

    static QJsonObject _asMap(const QJsonValue& value);
    static MusicRankingItem _mapRankingItem(const QJsonObject& entry);
    // "--:--" below one second, else mm:ss, or hh:mm:ss from an hour.
    static QString _formatDuration(qint64 seconds);

private:
    BiliApiClient& m_api;
};

// One for the whole run.
inline const state::Provider<VarnetteRankingRepository> varnetteRankingRepositoryProvider{
    "varnetteRankingRepositoryProvider", [](state::ProviderRef& ref) {
        return std::make_unique<VarnetteRankingRepository>(ref.read(biliApiClientProvider));
    }};

} // namespace varnette::app
