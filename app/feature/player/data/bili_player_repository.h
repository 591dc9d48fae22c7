#pragma once

#include "app/core/bili/bili_api_client.h"
#include "app/core/bili/bili_client.h"
#include "app/core/bili/bili_session.h"
#include "app/core/bili/bili_site_hosts.h"
#include "app/feature/player/data/player_load_result.h"
#include "app/feature/player/domain/player_audio_quality_preference.h"
#include "app/feature/player/domain/player_online_audience.h"
#include "platform/http/http_headers.h"
#include "platform/state/provider_ref.h"

#include <QJsonObject>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

struct PlayableItem;

// The player's access to the video site: completes items from the video's view information
// and resolves their audio stream. Keeps no state; calls may overlap.
//
// Failures: BiliPlayerException (with the site's code when the site reported the failure),
// json::TypeError for a field of the wrong kind, and the client's other errors unchanged
// (the signature's, the HTTP client's).
class BiliPlayerRepository {
public:
    // `hosts` are the client's: the playback headers copy three of its default headers, and
    // its Cookie rule decides which plain-http stream hosts may get the session's Cookie.
    explicit BiliPlayerRepository(BiliApiClient& api, BiliSiteHosts hosts = {});
    BiliPlayerRepository(const BiliPlayerRepository&) = delete;
    BiliPlayerRepository& operator=(const BiliPlayerRepository&) = delete;

    // The item completed with its page, every page of its video and the chosen stream:
    // the quality the user picked for this item, else the preference's, else the highest
    // bandwidth. `session` gives the Cookie of the play-URL request and of playback.
    QCoro::Task<PlayerLoadResult> resolveAudioStream(PlayableItem item,
                                                     std::optional<int> preferredQualityId,
                                                     PlayerAudioQualityPreference preference,
                                                     std::optional<BiliSession> session);

    // The item completed with the page whose cid it names, else the video's first page.
    QCoro::Task<PlayableItem> resolvePreferredPart(PlayableItem item);

    // The live listener count of one page; the client's errors pass unchanged.
    QCoro::Task<PlayerOnlineAudience> fetchOnlineAudience(qint64 aid, QString bvid, qint64 cid);

private:
    QCoro::Task<QJsonObject> fetchPlayurl(PlayableItem item, qint64 cid,
                                          std::optional<BiliSession> session);

    BiliApiClient& m_api;
    BiliSiteHosts m_hosts;
    http::HttpHeaders m_defaultHeaders;
};

// The one repository of the run.
inline const state::Provider<BiliPlayerRepository> biliPlayerRepositoryProvider{
    "biliPlayerRepositoryProvider", [](state::ProviderRef& ref) {
        return std::make_unique<BiliPlayerRepository>(ref.read(biliApiClientProvider),
                                                      ref.read(biliSiteHostsProvider));
    }};

} // namespace varnette::app
