#include "app/startup_task.h"

#include "app/common/app_logger.h"
#include "app/core/bili/bili_session_controller.h"
#include "app/core/desktop/desktop_app_lifecycle.h"
#include "app/feature/desktop/logic/desktop_hotkey_controller.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "app/my_app.h"

#include <QString>
#include <exception>
#include <memory>

namespace varnette::app {

namespace {

using StartupStep = QCoro::Task<void> (*)(state::ProviderContainer&);

QCoro::Task<void> initializeFavorites(state::ProviderContainer& container) {
    co_await container.read(favoritesControllerProvider).initialize();
}

QCoro::Task<void> bootstrapSession(state::ProviderContainer& container) {
    co_await container.read(biliSessionControllerProvider).bootstrap();
}

QCoro::Task<void> restoreQueue(state::ProviderContainer& container) {
    co_await container.read(playerControllerProvider).restoreFromPersistence();
}

struct StartupStepEntry {
    StartupStep run;
    const char* failure; // logged with the error
};

const StartupStepEntry kStartupSteps[] = {
    {initializeFavorites, "Favourites failed to load; the start-up goes on"},
    {bootstrapSession, "Session bootstrap failed; the queue is restored anyway"},
    {restoreQueue, "Queue restore failed; the start-up goes on"},
    {startHotkeys, "Hot keys failed to start"},
};

} // namespace

QCoro::Task<void> runStartupTask(state::ProviderContainer& container) {
    const AppLogger logger(QStringLiteral("StartupTask"));
    // The session controller goes only with the container, so its liveness tells whether the
    // container may still be touched after a step.
    const auto alive = container.read(biliSessionControllerProvider).liveness();
    for (const StartupStepEntry& step : kStartupSteps) {
        if (!alive) {
            co_return;
        }
        try {
            co_await step.run(container);
        } catch (...) {
            logger.w(QString::fromUtf8(step.failure), std::current_exception());
        }
    }
}

QCoro::Task<void> startHotkeys(state::ProviderContainer& container) {
    auto controller = std::make_shared<DesktopHotkeyController>();
    co_await controller->attach(container);
    // The lifecycle keeps the controller for the run and lets go of its keys at quit.
    if (DesktopAppLifecycle* lifecycle = MyApp::instance().lifecycle()) {
        lifecycle->attachHotkeyController(std::move(controller));
    }
}

} // namespace varnette::app
