#pragma once

#include "app/feature/tunelink/domain/tunelink_search_item.h"
#include "app/feature/tunelink/domain/tunelink_server.h"
#include "packages/veltrano/tunelink_answer.h"
#include "packages/veltrano/tunelink_config.h"
#include "platform/json/json_value.h"
#include "platform/state/provider.h"
#include "platform/state/provider_ref.h"

#include <QList>
#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// Asks the lyrics services through a new formatted Tunelink facade per request and maps the
// unified records into hits. Stateless; every failure comes out as TunelinkException.
class TunelinkRepository {
public:
    using SearchRequest = std::function<QCoro::Task<veltrano::TunelinkAnswer>(
        TunelinkServer server, QString keyword, veltrano::TunelinkOptions option)>;
    using LyricRequest =
        std::function<QCoro::Task<veltrano::TunelinkAnswer>(TunelinkServer server, QString id)>;

    // Requests to the services at the config's addresses.
    explicit TunelinkRepository(veltrano::TunelinkConfig config = {});
    TunelinkRepository(SearchRequest searchRequest, LyricRequest lyricRequest);
    TunelinkRepository(const TunelinkRepository&) = delete;
    TunelinkRepository& operator=(const TunelinkRepository&) = delete;

    // At most 10 hits of the first page; a blank keyword gives none without a request.
    QCoro::Task<QList<TunelinkSearchItem>> search(QString keyword, TunelinkServer server) const;
    // The hit's "lyric" text, possibly empty.
    QCoro::Task<QString> fetchLyrics(TunelinkSearchItem item) const;

    static TunelinkSearchItem mapSearchItem(const json::Object& record, TunelinkServer server);

private:
    SearchRequest m_searchRequest;
    LyricRequest m_lyricRequest;
};

// The services' real addresses, or every one at the loopback site of
// VARNETTE_SITE_HOST_OVERRIDE, so that a run against a local fake site sends nothing outside.
veltrano::TunelinkConfig tunelinkConfigFromEnvironment();

// Read once per run, on first use.
inline const state::Provider<veltrano::TunelinkConfig> tunelinkConfigProvider{
    "tunelinkConfigProvider", [](state::ProviderRef&) { return tunelinkConfigFromEnvironment(); }};

inline const state::Provider<TunelinkRepository> tunelinkRepositoryProvider{
    "tunelinkRepositoryProvider",
    [](state::ProviderRef& ref) {
        return std::make_unique<TunelinkRepository>(ref.read(tunelinkConfigProvider));
    },
    state::Lifetime::AutoDispose};

} // namespace varnette::app
