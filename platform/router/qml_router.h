#pragma once

#include "platform/router/router.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace varnette::router {

// The router as QML sees it: the stacks as lists of RouteMatch values for RouterView to draw,
// and the navigation operations for the screens. QML cannot await a push, so its push drops the
// pop result. Must not outlive the router.
class QmlRouter : public QObject {
    Q_OBJECT
    // RouteMatch values, bottom first.
    Q_PROPERTY(QVariantList rootPages READ rootPages NOTIFY pagesChanged)
    // One list of RouteMatch values per shell branch.
    Q_PROPERTY(QVariantList branchPages READ branchPages NOTIFY pagesChanged)
    Q_PROPERTY(int branchCount READ branchCount CONSTANT)
    Q_PROPERTY(int currentBranch READ currentBranch NOTIFY pagesChanged)
    Q_PROPERTY(bool canPop READ canPop NOTIFY pagesChanged)
    Q_PROPERTY(QString currentLocation READ currentLocation NOTIFY currentLocationChanged)
public:
    explicit QmlRouter(Router& router, QObject* parent = nullptr);

    QVariantList rootPages() const;
    QVariantList branchPages() const;
    int branchCount() const { return m_router.branchCount(); }
    int currentBranch() const { return m_router.currentBranch(); }
    bool canPop() const { return m_router.canPop(); }
    QString currentLocation() const { return m_router.currentLocation(); }

    Q_INVOKABLE void push(const QString& location, const QVariant& extra = {});
    Q_INVOKABLE void go(const QString& location, const QVariant& extra = {});
    Q_INVOKABLE void pop(const QVariant& result = {});
    Q_INVOKABLE void goBranch(int index, bool initialLocation = false);

Q_SIGNALS:
    void pagesChanged();
    void currentLocationChanged();

private:
    Router& m_router;
};

} // namespace varnette::router
