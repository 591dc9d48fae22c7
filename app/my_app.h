#pragma once

#include "platform/state/provider_container.h"
#include "platform/state/subscription.h"

#include <QQmlApplicationEngine>
#include <memory>

namespace varnette::app {

// The root component: holds the run's state container and the QML engine of the main window,
// and follows the run's router and theme for QML.
class MyApp {
public:
    static MyApp& instance();

    // Takes the container for the rest of the run and loads the main window.
    void start(std::unique_ptr<state::ProviderContainer> container);

    // Closes the window and disposes the container; called once as the application quits.
    void stop();

    state::ProviderContainer& container() const { return *m_container; }
    QQmlApplicationEngine* engine() const { return m_engine.get(); }

private:
    // Hands the router of routerProvider to QML; again after the provider was rebuilt.
    void showRouter();

    std::unique_ptr<state::ProviderContainer> m_container;
    state::Subscription m_routerSubscription;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};

} // namespace varnette::app
