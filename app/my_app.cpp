#include "app/my_app.h"

#include <QUrl>
#include <stdexcept>

namespace varnette::app {

MyApp& MyApp::instance() {
    static MyApp app;
    return app;
}

void MyApp::start() {
    if (m_engine) {
        return;
    }
    m_engine = std::make_unique<QQmlApplicationEngine>();
    // Qt 6.4 has no loadFromModule: our module lives in the resources under its URI.
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    m_engine->load(QUrl(QStringLiteral("qrc:/Varnette/qml/Main.qml")));
    if (m_engine->rootObjects().isEmpty()) {
        throw std::runtime_error("the main window could not be loaded");
    }
}

} // namespace varnette::app
