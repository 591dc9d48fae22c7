#pragma once

#include "app/core/desktop/desktop_app_lifecycle.h"
#include "platform/state/provider_container.h"
#include "platform/state/subscription.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <memory>

namespace varnette::app {

// The root component: holds the run's state container, the desktop lifecycle and the QML
// engine of the main window, and follows the run's router and theme for QML.
class MyApp {
public:
    static MyApp& instance();

    // Takes the container and the lifecycle for the rest of the run, loads the main window and
    // hands it to the host's window manager. The window shows its page background only: the
    // shell follows with showShell, so the window is on screen as early as it can be.
    void start(std::unique_ptr<state::ProviderContainer> container,
               std::unique_ptr<DesktopAppLifecycle> lifecycle);

    // Ends once the main window has drawn its first frame (or after a second without one).
    QCoro::Task<void> waitForFirstFrame();

    // Has the player's bridges follow the run and builds the shell in the window; once.
    void showShell();

    // Called once as the application quits: runs the lifecycle's orderly shutdown when no exit
    // ran it yet, then closes the window.
    void stop();

    DesktopAppLifecycle* lifecycle() const { return m_lifecycle.get(); }

    state::ProviderContainer& container() const { return *m_container; }
    QQmlApplicationEngine* engine() const { return m_engine.get(); }

private:
    // Hands the router of routerProvider to QML; again after the provider was rebuilt.
    void showRouter();

    std::unique_ptr<state::ProviderContainer> m_container;
    std::unique_ptr<DesktopAppLifecycle> m_lifecycle;
    state::Subscription m_routerSubscription;
    state::Subscription m_lyricsSubscription;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    bool m_shellShown = false;
};

} // namespace varnette::app
