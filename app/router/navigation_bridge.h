#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace varnette::app {

class AppRouterBridge;
class PlayerNavigation;

// Player navigation as QML reaches it, the singleton `Navigation`: opens the player page over
// the run's router and takes the player pages' reports.
class NavigationBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Navigation)
    QML_SINGLETON
    Q_PROPERTY(bool playerPageVisible READ playerPageVisible NOTIFY playerPageVisibleChanged)
    // Set by the shell: the narrow layout opens the compact player page.
    Q_PROPERTY(bool narrowLayout READ narrowLayout WRITE setNarrowLayout NOTIFY narrowLayoutChanged)

public:
    // Over the process-wide player navigation and router bridge.
    static NavigationBridge& instance();
    // QML's factory: always the process instance, never owned by an engine.
    static NavigationBridge* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    NavigationBridge(PlayerNavigation& navigation, AppRouterBridge& routes,
                     QObject* parent = nullptr);

    bool playerPageVisible() const;
    bool narrowLayout() const;
    void setNarrowLayout(bool narrow);

    // Opens the player page with the item (a PlayableItem), or without one for null or
    // undefined. Any other value opens nothing: it is a caller's mistake, logged as such.
    Q_INVOKABLE void openPlayerPage(const QVariant& item = {});
    Q_INVOKABLE void markPlayerPageVisible();
    Q_INVOKABLE void markPlayerPageHidden();

Q_SIGNALS:
    void playerPageVisibleChanged();
    void narrowLayoutChanged();

private:
    PlayerNavigation& m_navigation;
    AppRouterBridge& m_routes;
};

} // namespace varnette::app
