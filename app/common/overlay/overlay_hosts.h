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
// window it goes into the window's content item, above the rest. A bottom sheet may instead
// cover only the SheetArea it was opened in.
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
    // Where a bottom sheet opened by `item` goes: the nearest SheetArea around the item, or
    // with `overRoot` (or outside any area) the window's sheet layer. Null without a window.
    Q_INVOKABLE QQuickItem* sheetLayerFor(QQuickItem* item, bool overRoot) const;
    // The z an overlay item takes in that layer: above the content of a window without a host
    // and of a sheet area, 0 in a host's own layers.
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
