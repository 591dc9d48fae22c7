#pragma once

#include "app/common/app_logger.h"
#include "app/feature/tunelink/data/tunelink_repository.h"
#include "app/feature/tunelink/domain/tunelink_search_item.h"
#include "platform/state/liveness.h"
#include "platform/state/provider_ref.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// The thin layer over the repository: trimmed keywords and the title cleaning.
class TunelinkLogic {
public:
    explicit TunelinkLogic(const TunelinkRepository& repository);
    TunelinkLogic(const TunelinkLogic&) = delete;
    TunelinkLogic& operator=(const TunelinkLogic&) = delete;

    // A blank keyword gives the empty answer without asking the repository.
    QCoro::Task<TunelinkSearchResponse> search(QString keyword, TunelinkServer server) const;
    QCoro::Task<QString> fetchLyrics(TunelinkSearchItem item) const;

    // The keyword of a video title: the first 《…》 or 「…」 part as it stands, else the title
    // without its 【…】 and “…” parts, else the whole trimmed title.
    QString extractName(const QString& title) const;
    // Kugou for titles naming the one singer that NetEase does not carry, NetEase otherwise.
    static TunelinkServer serverForTitle(const QString& title);

    const TunelinkRepository& repository() const { return m_repository; }
    // Ends when the logic goes; a lookup that awaits the services checks it before using the
    // logic again.
    state::LivenessToken liveness() const { return m_liveness.token(); }

private:
    const TunelinkRepository& m_repository;
    AppLogger m_logger{QStringLiteral("TunelinkLogic")};
    state::Liveness m_liveness;
};

inline const state::Provider<TunelinkLogic> tunelinkLogicProvider{
    "tunelinkLogicProvider",
    [](state::ProviderRef& ref) {
        return std::make_unique<TunelinkLogic>(ref.watch(tunelinkRepositoryProvider));
    },
    state::Lifetime::AutoDispose};

} // namespace varnette::app
