/*
 * Loads the music ranking, drops the entries with unwanted tags and publishes the outcome as the
 * controller's state. build() runs from the constructor and repeats a failed fetch with growing
 * waits, while refresh() makes one attempt of its own; both go through fetchData(), so both get
 * the filtered list. They share m_refreshed and m_retryWaits, with which a refresh ends a first
 * load still under way. After their waits both check that the controller still lives before they
 * touch it.
 */
#include "app/feature/home/logic/music_ranking_controller.h"

#include "app/common/failure_text.h"
#include "app/core/bili/bili_session_controller.h"
#include "app/feature/home/data/varnette_ranking_repository.h"
#include "platform/async/spawn.h"
#include "platform/json/json_errors.h"

#include <QPointer>
#include <algorithm>
#include <exception>
#include <stdexcept>

namespace varnette::app {

namespace {

const QStringList kExcludedRankingTags{QStringLiteral("杂谈"), QStringLiteral("乐评"),
                                       QStringLiteral("仿妆"), QStringLiteral("教学"),
                                       QStringLiteral("明星"), QStringLiteral("时尚潮流")};

// A fault of the program or of the answer's shape, which a second try would only repeat.
bool isProgrammingError(const std::exception_ptr& failure) {
    // Rethrowing is the way to learn the type inside an exception_ptr. Whatever matches neither
    // type counts as worth another try.
    try {
        std::rethrow_exception(failure);
    } catch (const json::TypeError&) {
        return true;
    } catch (const std::logic_error&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

MusicRankingController::MusicRankingController(Fetch fetch)
    : MusicRankingController(std::move(fetch), RetryPolicy{}) {}

MusicRankingController::MusicRankingController(Fetch fetch, RetryPolicy retry)
    : state::Controller<MusicRankingState>(MusicRankingState::loading())
    , m_fetch(std::move(fetch))
    , m_retry(retry)
    , m_retryWaits(std::make_unique<async::CancellationSource>()) {
    // A QCoro task runs at once up to its first suspension, so the members build() uses have to be
    // set before this line.
    async::spawn(build(), QStringLiteral("music ranking first load"));
}

MusicRankingController::~MusicRankingController() {
    m_retryWaits->cancel();
}

QCoro::Task<void> MusicRankingController::build() {
    const auto alive = liveness();
    // Turns null when the source is destroyed with the controller, so the wait holds no dangling
    // pointer.
    QPointer<async::CancellationSource> waits(m_retryWaits.get());
    std::chrono::milliseconds wait = m_retry.firstDelay;
    for (int attempt = 0;; ++attempt) {
        std::exception_ptr failure;
        try {
            QList<MusicRankingItem> items = co_await fetchData();
            // The order matters: m_refreshed is a member and may be read only while the controller
            // lives.
            if (!alive || m_refreshed) {
                co_return;
            }
            setState(MusicRankingState::data(std::move(items)));
            co_return;
        } catch (...) {
            failure = std::current_exception();
        }
        if (!alive || m_refreshed) {
            co_return;
        }
        // attempt counts from 0, so the default of 10 allows eleven fetches: the first and ten
        // more.
        if (attempt >= m_retry.attempts || isProgrammingError(failure)) {
            setState(MusicRankingState::error(screenFailureText(failure), state().value()));
            co_return;
        }
        if (!co_await async::delay(wait, waits) || !alive || m_refreshed) {
            co_return;
        }
        // With the defaults the waits run 200, 400, 800, 1600, 3200 and then 6400 ms from the
        // sixth on.
        wait = std::min(wait * 2, m_retry.maxDelay);
    }
}

QCoro::Task<void> MusicRankingController::refresh() {
    const auto alive = liveness();
    // The first load ends here: its retries, or a late answer of one, would replace this
    // refresh's result.
    m_refreshed = true;
    m_retryWaits->cancel();
    setState(state().toLoading());
    std::optional<MusicRankingState> next;
    try {
        next = MusicRankingState::data(co_await fetchData());
    } catch (...) {
        next = MusicRankingState::error(screenFailureText(std::current_exception()));
    }
    if (alive) {
        setState(std::move(*next));
    }
}

QCoro::Task<QList<MusicRankingItem>> MusicRankingController::fetchData() {
    const QList<MusicRankingItem> items = co_await m_fetch();
    // filterRankingItems is static, so nothing here touches the controller after the wait.
    co_return filterRankingItems(items);
}

QList<MusicRankingItem>
MusicRankingController::filterRankingItems(const QList<MusicRankingItem>& items) {
    QList<MusicRankingItem> kept;
    for (const MusicRankingItem& item : items) {
        // A substring match: a tag such as "音乐教学" is dropped because it contains "教学".
        const bool excluded =
            std::any_of(kExcludedRankingTags.begin(), kExcludedRankingTags.end(),
                        [&item](const QString& word) { return item.tagText.contains(word); });
        if (!excluded) {
            kept.append(item);
        }
    }
    return kept;
}

QCoro::Task<QList<MusicRankingItem>>
fetchMusicRankingForSession(state::ProviderContainer& container) {
    // Not a coroutine: the session is read when the request is made, so a retry after a sign-in
    // can already be signed.
    const std::optional<BiliSession> session =
        container.read(biliSessionControllerProvider).state();
    const bool requiresWbi = session && session->isLoggedIn() && session->hasWbiKeys();
    return container.read(varnetteRankingRepositoryProvider).fetchMusicRanking(requiresWbi);
}

const state::Provider<MusicRankingController> musicRankingControllerProvider{
    "musicRankingControllerProvider",
    [](state::ProviderRef& ref) {
        return std::make_unique<MusicRankingController>(
            [&container = ref.container()]() { return fetchMusicRankingForSession(container); });
    },
    state::Lifetime::AutoDispose};

} // namespace varnette::app
