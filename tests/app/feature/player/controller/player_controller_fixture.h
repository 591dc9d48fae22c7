#pragma once

// A player controller over the fake backend, a temporary local store and a media session
// handler over a session that records what it is told.
#include "tests/app/core/storage/box_test_support.h"
#include "tests/app/feature/player/audio/fake_media_session.h"
#include "tests/app/feature/player/controller/fake_playback_backend.h"

#include "app/common/toast_queue.h"
#include "app/feature/player/data/persisted_queue_conversions.h"
#include "app/feature/player/engine/app_audio_handler.h"
#include "app/feature/player/logic/player_controller.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <memory>

namespace varnette::app::testing {

inline PlayableItem video(const QString& bvid, std::optional<qint64> cid = std::nullopt) {
    PlayableItem item;
    item.bvid = bvid;
    item.title = QStringLiteral("title ") + bvid;
    item.cid = cid;
    return item;
}

inline QStringList stableIds(const PlayerQueue& items) {
    QStringList ids;
    for (const PlayableItem& item : items) {
        ids.append(item.stableId());
    }
    return ids;
}

class PlayerControllerTest : public BoxStoreTest {
protected:
    PlayerControllerTest() {
        open(QStringLiteral("prefs"));
        snapshotBox = open(QStringLiteral("player_queue_snapshot"));
    }

    ~PlayerControllerTest() override {
        if (controller) {
            await(controller->dispose());
        }
        // The process's toast queue goes with the test, so no toast of this one waits in the
        // queue of the next: a fresh one is made on first use.
        delete ToastQueue::instance();
    }

    AppSettingsStore settings() { return AppSettingsStore(store().typedBox<QString>("prefs")); }
    PlayerQueueLocalRepository repository() {
        return PlayerQueueLocalRepository(
            store().typedBox<PersistedPlaybackQueue>("player_queue_snapshot"));
    }

    PlayerController& make() {
        controller = build();
        return *controller;
    }

    // A controller over a new fake backend, which `backend` then points at; for a container
    // that owns it.
    std::unique_ptr<PlayerController> build() {
        auto fake = std::make_unique<FakePlaybackBackend>();
        backend = fake.get();
        PlayerControllerDeps deps;
        deps.backend = std::move(fake);
        deps.audioHandler = &handler;
        deps.queueRepository = repository();
        deps.settings = settings();
        deps.readPreference = [this] { return preference; };
        deps.setPreference = [this](PlayerAudioQualityPreference next) -> QCoro::Task<void> {
            preference = next;
            co_return;
        };
        deps.recordRecent = [this](const PlayableItem& item) { recorded.append(item); };
        return std::make_unique<PlayerController>(std::move(deps));
    }

    const PlayerState& state() const { return controller->state(); }

    // Runs the event loop until `done` holds or two seconds pass.
    template <typename Predicate>
    bool waitFor(Predicate done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            runEventLoopFor(std::chrono::milliseconds(2));
        }
        return done();
    }

    // Until every task the test started has ended: a released resolution wakes on a later
    // timer tick, and a load it overtook is done with once its task is.
    bool startedTasksEnd() {
        return waitFor([this] {
            return std::ranges::all_of(
                pending, [](const QCoro::Task<void>& task) { return task.isReady(); });
        });
    }

    // Runs what is due on the event loop now and what that leaves for the next turns (as
    // listeners of the state container do), for a test that expects an event to change
    // nothing: the work it would start is then done.
    static void runDueEvents() {
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::processEvents();
        }
    }

    // processEvents alone returns at once when nothing is due; the fake's timers need time.
    static void runEventLoopFor(std::chrono::milliseconds duration) {
        QEventLoop loop;
        QTimer::singleShot(duration, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // Starts a task without waiting for it; the test drives the event loop.
    void start(QCoro::Task<void> task) { pending.push_back(std::move(task)); }

    QStringList toasts() const {
        const ToastQueueState& shown = ToastQueue::instance()->state();
        QStringList all;
        if (!shown.current.isEmpty()) {
            all.append(shown.current);
        }
        return all + shown.pending;
    }

    test::FakeMediaSession session;
    AppAudioHandler handler{&session};
    std::shared_ptr<Box> snapshotBox;
    PlayerAudioQualityPreference preference = PlayerAudioQualityPreference::automatic;
    QList<PlayableItem> recorded;
    FakePlaybackBackend* backend = nullptr;
    std::unique_ptr<PlayerController> controller;
    std::vector<QCoro::Task<void>> pending;
};

} // namespace varnette::app::testing
