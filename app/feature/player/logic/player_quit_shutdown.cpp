/*
 * Lets a synchronous quit wait for the player's asynchronous shutdown, for a limited time. The
 * shutdown runs as a spawned task while a local event loop keeps events flowing, and whichever
 * comes first, its end or the timer, ends that loop. Both sides share the outcome by shared_ptr,
 * because after a time-out the task may still write to it when this function has returned.
 */
#include "app/feature/player/logic/player_quit_shutdown.h"

#include "app/common/app_logger.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "platform/async/spawn.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace varnette::app {

namespace {

struct ShutdownOutcome {
    bool done = false;
    std::exception_ptr error;
};

// Ends the local loop when the shutdown is over; the loop may already be gone after a time-out.
QCoro::Task<void> shutDown(PlayerController& controller, std::shared_ptr<ShutdownOutcome> outcome,
                           QPointer<QEventLoop> loop) {
    try {
        co_await controller.shutdown();
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
    if (loop) {
        loop->quit();
    }
}

} // namespace

void shutdownPlayerAtQuit(state::ProviderContainer& container, std::chrono::milliseconds limit) {
    const AppLogger logger(QStringLiteral("PlayerController"));
    auto outcome = std::make_shared<ShutdownOutcome>();
    try {
        PlayerController& controller = container.read(playerControllerProvider);
        QEventLoop loop;
        async::spawn(shutDown(controller, outcome, QPointer<QEventLoop>(&loop)),
                     QStringLiteral("player shutdown at quit"));
        // The shutdown may already have ended inside spawn. Its quit() then came before exec() and
        // has no effect, so entering the loop would wait out the whole limit.
        if (!outcome->done) {
            // With the loop as context, the timer is dropped if the loop is destroyed first.
            QTimer::singleShot(limit, &loop, &QEventLoop::quit);
            loop.exec();
        }
    } catch (...) {
        outcome->error = std::current_exception();
    }
    // Failures are logged and not thrown on, so the quit goes ahead; an error takes precedence
    // over the time-out message.
    if (outcome->error) {
        logger.w(QStringLiteral("Shutdown at quit failed"), outcome->error);
    } else if (!outcome->done) {
        logger.w(QStringLiteral("Shutdown at quit did not finish in %1 ms").arg(limit.count()));
    }
}

} // namespace varnette::app
