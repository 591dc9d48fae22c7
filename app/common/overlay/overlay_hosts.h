#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace varnette::app {

// Where overlay content goes. Each window's `OverlayHost` attaches its layers here; a sheet,
// pop-over or dialog asks for the layer of the window it belongs to. Without a host in that
// window it goes into the window's content item, above the rest.
class OverlayHosts : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(OverlayHosts)
    QML_SINGLETON

public:
    // Bottom to top, as the host stacks them; toasts stay above all three.
    enum class Layer { Sheets, Popovers, Dialogs };
    Q_ENUM(Layer)

    // Above any sibling in a window without a host.
    static constexpr qreal kFallbackZ = 1000;

    static OverlayHosts* instance();
    static OverlayHosts* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    Q_INVOKABLE void attach(QQuickItem* host, QQuickItem* sheets, QQuickItem* popovers,
                            QQuickItem* dialogs);
    Q_INVOKABLE void detach(QQuickItem* host);

    // The layer of that kind in the window of `item`; null when the item has no window.
    Q_INVOKABLE QQuickItem* layerFor(QQuickItem* item,
                                     varnette::app::OverlayHosts::Layer layer) const;
    // The z an overlay item takes in that layer (only the fallback needs one).
    Q_INVOKABLE qreal zIn(QQuickItem* layer) const;

private:
    explicit OverlayHosts(QObject* parent);

    struct Host {
        QPointer<QQuickItem> host;
        QPointer<QQuickItem> sheets;
        QPointer<QQuickItem> popovers;
        QPointer<QQuickItem> dialogs;
    };

    QList<Host> m_hosts;
};

} // namespace varnette::app
