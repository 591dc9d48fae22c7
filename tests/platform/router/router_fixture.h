#pragma once

#include "platform/router/qml_router.h"
#include "platform/router/router.h"

#include <QObject>

namespace varnette::router::testing {

// A router over the test table, started at "/home", as QML creates it.
class RouterFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* router READ router CONSTANT)
public:
    explicit RouterFixture(QObject* parent = nullptr);

    QObject* router() { return &m_qmlRouter; }

private:
    Router m_router;
    QmlRouter m_qmlRouter;
};

} // namespace varnette::router::testing
