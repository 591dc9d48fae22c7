#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace varnette::app {

class AnchoredPopoverController;

// The open anchored pop-overs of the process, oldest first. QML sees it as the singleton
// `Popovers`; a menu row closes its pop-over with `Popovers.closeTopmost()`.
class Popovers : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Popovers)
    QML_SINGLETON
    Q_PROPERTY(int openCount READ openCount NOTIFY openCountChanged)

public:
    // The one instance of the process, owned by the application object.
    static Popovers* instance();
    // QML's factory: always the process instance, never owned by an engine.
    static Popovers* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    int openCount() const;
    AnchoredPopoverController* topmost() const;

    // Closes the pop-over opened last of those still open; nothing when none is open.
    Q_INVOKABLE void closeTopmost();

    // Called by the pop-overs themselves as they open and close.
    void push(AnchoredPopoverController* popover);
    void remove(AnchoredPopoverController* popover);

Q_SIGNALS:
    void openCountChanged();

private:
    explicit Popovers(QObject* parent);
    void dropDestroyed();

    QList<QPointer<AnchoredPopoverController>> m_open;
};

} // namespace varnette::app
