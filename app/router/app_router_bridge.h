#pragma once

#include "platform/router/qml_router.h"
#include "platform/router/router.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QQmlEngine;
class QJSEngine;

namespace varnette::app {

// The run's router as QML reaches it, the singleton `AppRouter`: `router` is what the route
// view draws, and pages navigate through push, go, pop and goBranch. Without a router (before
// start, after shut-down) the operations do nothing and say so in the log.
class AppRouterBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppRouter)
    QML_SINGLETON
    // The QmlRouter of the current router, or null.
    Q_PROPERTY(QObject* router READ qmlRouter NOTIFY routerChanged)
    // The path of the page on top, without its query.
    Q_PROPERTY(QString currentLocation READ currentLocation NOTIFY currentLocationChanged)
    // Whether pop() has a page to remove.
    Q_PROPERTY(bool canPop READ canPop NOTIFY pagesChanged)
    // The tab shell's branch now shown; -1 without a router.
    Q_PROPERTY(int currentBranch READ currentBranch NOTIFY pagesChanged)

public:
    static AppRouterBridge& instance();
    // QML's factory: always the process instance, never owned by an engine.
    static AppRouterBridge* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // Shows that router to QML until another one is set or it is destroyed.
    void setRouter(router::Router* router);
    router::Router* router() const { return m_router; }
    QObject* qmlRouter() const { return m_qmlRouter.get(); }
    QString currentLocation() const;

    Q_INVOKABLE void push(const QString& location, const QVariant& extra = {});
    Q_INVOKABLE void go(const QString& location, const QVariant& extra = {});
    Q_INVOKABLE void pop(const QVariant& result = {});
    Q_INVOKABLE void goBranch(int index, bool initialLocation = false);
    // A tap on a tab: shows that branch with the stack it kept, or, when it is already the
    // current one, returns it to its tab root.
    Q_INVOKABLE void selectTab(int index);
    bool canPop() const;
    int currentBranch() const;

Q_SIGNALS:
    void routerChanged();
    void currentLocationChanged();
    void pagesChanged();

private:
    AppRouterBridge() = default;
    bool hasRouter(const char* operation) const;

    QPointer<router::Router> m_router;
    std::unique_ptr<router::QmlRouter> m_qmlRouter;
};

} // namespace varnette::app
