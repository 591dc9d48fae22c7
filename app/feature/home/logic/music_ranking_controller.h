#pragma once

#include "app/feature/home/domain/music_ranking_item.h"
#include "platform/async/cancellable_delay.h"
#include "platform/state/async_value.h"
#include "platform/state/controller.h"
#include "platform/state/provider_container.h"
#include "platform/state/provider_ref.h"

#include <QList>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::app {

using MusicRankingState = state::AsyncValue<QList<MusicRankingItem>>;

// The music ranking for the home page: loading, the filtered list, or the failure's text. The
// first load starts when the controller is built; a failure of it is tried again (the state
// stays loading meanwhile), except for a programming error such as a field of the wrong kind.
// A refresh goes loading, then data or error, and is not retried; it ends the first load and
// its retries. Refreshes are not ordered against each other: the later answer wins.
class MusicRankingController : public state::Controller<MusicRankingState> {
    Q_OBJECT

public:
    // The unfiltered ranking, signed or not as the session of that moment allows.
    using Fetch = std::function<QCoro::Task<QList<MusicRankingItem>>()>;

    // How a failed first load is tried again: `attempts` more times, waiting `firstDelay`
    // before the first and doubling the wait up to `maxDelay`.
    struct RetryPolicy {
        int attempts = 10;
        std::chrono::milliseconds firstDelay{200};
        std::chrono::milliseconds maxDelay{6400};
    };

    explicit MusicRankingController(Fetch fetch);
    MusicRankingController(Fetch fetch, RetryPolicy retry);
    ~MusicRankingController() override;

    // Completes when the new result is in the state.
    QCoro::Task<void> refresh();

    // The items whose tag names none of the excluded kinds (talk, review, make-up, teaching,
    // celebrities, fashion), in order.
    static QList<MusicRankingItem> filterRankingItems(const QList<MusicRankingItem>& items);

private:
    QCoro::Task<void> build();
    QCoro::Task<QList<MusicRankingItem>> fetchData();

    Fetch m_fetch;
    RetryPolicy m_retry;
    // Ends the waits between retries when the controller goes.
    std::unique_ptr<async::CancellationSource> m_retryWaits;
    bool m_refreshed = false;
};

// The ranking request as the session of this moment allows: signed only for a signed-in
// session with both signing keys.
QCoro::Task<QList<MusicRankingItem>>
fetchMusicRankingForSession(state::ProviderContainer& container);

// Disposed when no screen follows it; a new follower loads anew.
extern const state::Provider<MusicRankingController> musicRankingControllerProvider;

} // namespace varnette::app
