#include "app/startup_task.h"

#include "app/common/app_logger.h"
#include "app/core/bili/bili_session_controller.h"
#include "app/feature/player/logic/player_controller_provider.h"

#include <exception>

namespace varnette::app {

QCoro::Task<void> runStartupTask(state::ProviderContainer& container) {
    const AppLogger logger(QStringLiteral("StartupTask"));
    BiliSessionController& session = container.read(biliSessionControllerProvider);
    // The session controller goes only with the container, so its liveness tells whether the
    // container may still be touched after the bootstrap.
    const auto alive = session.liveness();
    try {
        co_await session.bootstrap();
    } catch (...) {
        logger.w(QStringLiteral("Session bootstrap failed; the queue is restored anyway"),
                 std::current_exception());
    }
    if (!alive) {
        co_return;
    }
    co_await container.read(playerControllerProvider).restoreFromPersistence();
}

} // namespace varnette::app
