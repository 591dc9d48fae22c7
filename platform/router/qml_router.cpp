#include "platform/router/qml_router.h"

// Generated with the QML module: registers its C++ types, such as PageStackModel.
void qml_register_types_Varnette_Router();

namespace varnette::router {

namespace {

QVariantList toVariantList(const QList<RouteMatch>& pages) {
    QVariantList list;
    list.reserve(pages.size());
    for (const RouteMatch& page : pages) {
        list.append(QVariant::fromValue(page));
    }
    return list;
}

} // namespace

QmlRouter::QmlRouter(Router& router, QObject* parent)
    : QObject(parent)
    , m_router(router) {
    // Nothing names the generated registration of this static library's QML types; naming it
    // here links it into every program that draws a router.
    static const volatile auto keepQmlTypes = &qml_register_types_Varnette_Router;
    (void)keepQmlTypes;
    connect(&m_router, &Router::pagesChanged, this, &QmlRouter::pagesChanged);
    connect(&m_router, &Router::currentLocationChanged, this, &QmlRouter::currentLocationChanged);
}

QVariantList QmlRouter::rootPages() const {
    return toVariantList(m_router.rootPages());
}

QVariantList QmlRouter::branchPages() const {
    QVariantList branches;
    for (int index = 0; index < m_router.branchCount(); ++index) {
        branches.append(QVariant(toVariantList(m_router.branchPages(index))));
    }
    return branches;
}

void QmlRouter::push(const QString& location, const QVariant& extra) {
    // Nobody awaits the result here; the push's frame lives on until its page leaves.
    (void)m_router.push(location, extra);
}

void QmlRouter::go(const QString& location, const QVariant& extra) {
    m_router.go(location, extra);
}

void QmlRouter::pop(const QVariant& result) {
    m_router.pop(result);
}

void QmlRouter::goBranch(int index, bool initialLocation) {
    m_router.goBranch(index, initialLocation);
}

} // namespace varnette::router
