#pragma once

#include <QQmlApplicationEngine>
#include <memory>

namespace varnette::app {

// The root component: owns the QML engine that shows the main window.
class MyApp {
public:
    static MyApp& instance();

    void start();
    QQmlApplicationEngine* engine() const { return m_engine.get(); }

private:
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};

} // namespace varnette::app
