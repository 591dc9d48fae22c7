/*
 * Lets a test watch, fail or slow down the saving and clearing of a session. load() answers from
 * the stored field, which save() and clear() change before they wait in completion(). Both
 * counters go up on entry, so a save that fails is counted too.
 */
#pragma once

#include "app/core/bili/bili_session.h"
#include "app/core/bili/bili_session_store.h"
#include "platform/async/cancellable_delay.h"

#include <chrono>
#include <optional>
#include <stdexcept>
#include <utility>

namespace varnette::app::testing {

// A session store in memory; `failSaves` makes every save throw. A save or clear takes effect
// at once and completes after `completionDelay`.
class FakeSessionStore : public BiliSessionStore {
public:
    explicit FakeSessionStore(std::optional<BiliSession> stored = std::nullopt)
        : stored(std::move(stored)) {}

    std::optional<BiliSession> load() const override { return stored; }
    QCoro::Task<void> save(BiliSession session) override {
        ++saves;
        if (failSaves) {
            throw std::runtime_error("disk full");
        }
        // Assigned before the wait, so load() already returns the new session while the save is
        // pending; a failing save leaves the earlier one in place.
        stored = std::move(session);
        co_await completion();
    }
    QCoro::Task<void> clear() override {
        ++clears;
        stored.reset();
        co_await completion();
    }

    std::optional<BiliSession> stored;
    bool failSaves = false;
    std::chrono::milliseconds completionDelay{0};
    int saves = 0;
    int clears = 0;

private:
    QCoro::Task<void> completion() const {
        // With the default of zero nothing is awaited, so no timer is needed to finish.
        if (completionDelay.count() > 0) {
            co_await async::delay(completionDelay);
        }
    }
};

} // namespace varnette::app::testing
