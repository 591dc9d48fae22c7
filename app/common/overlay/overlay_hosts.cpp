/*
 * Picks the item that overlay content is parented to. Hosts register their three layers in a list,
 * oldest first, and a lookup matches them by the window of the asking item. If no host of that
 * window offers the layer, the window's content item serves instead. Because that item and a sheet
 * area also hold ordinary content, zIn raises overlay items there.
 */
#include "app/common/overlay/overlay_hosts.h"

#include "app/common/overlay/sheet_area.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QQuickWindow>

namespace varnette::app {

OverlayHosts::OverlayHosts(QObject* parent)
    : QObject(parent) {}

OverlayHosts* OverlayHosts::instance() {
    static QPointer<OverlayHosts> shared;
    if (!shared) {
        shared = new OverlayHosts(QCoreApplication::instance());
    }
    return shared;
}

OverlayHosts* OverlayHosts::create(QQmlEngine*, QJSEngine*) {
    OverlayHosts* hosts = instance();
    QJSEngine::setObjectOwnership(hosts, QJSEngine::CppOwnership);
    return hosts;
}

void OverlayHosts::attach(QQuickItem* host, QQuickItem* sheets, QQuickItem* popovers,
                          QQuickItem* dialogs) {
    if (!host) {
        return;
    }
    // Attaching a host again replaces its layers and makes it the newest, with no second entry.
    detach(host);
    m_hosts.append({host, sheets, popovers, dialogs});
}

void OverlayHosts::detach(QQuickItem* host) {
    // Entries whose host has been destroyed are cleared out along the way.
    m_hosts.removeIf([host](const Host& entry) { return !entry.host || entry.host == host; });
}

QQuickItem* OverlayHosts::layerFor(QQuickItem* item, Layer layer) const {
    QQuickWindow* window = item ? item->window() : nullptr;
    if (!window) {
        return nullptr;
    }
    // The newest host of the window wins.
    for (auto it = m_hosts.crbegin(); it != m_hosts.crend(); ++it) {
        if (!it->host || it->host->window() != window) {
            continue;
        }
        QQuickItem* found = layer == Layer::Sheets     ? it->sheets.data()
                            : layer == Layer::Popovers ? it->popovers.data()
                                                       : it->dialogs.data();
        // A host whose layer of this kind is null is passed over, and the next older host of the
        // window is tried.
        if (found) {
            return found;
        }
    }
    return window->contentItem();
}

QQuickItem* OverlayHosts::sheetLayerFor(QQuickItem* item, bool overRoot) const {
    if (!item || !item->window()) {
        return nullptr;
    }
    if (!overRoot) {
        // The walk starts at the item itself, so a SheetArea passed in is its own answer.
        for (QQuickItem* above = item; above; above = above->parentItem()) {
            if (auto* area = qobject_cast<SheetArea*>(above)) {
                return area;
            }
        }
    }
    return layerFor(item, Layer::Sheets);
}

qreal OverlayHosts::zIn(QQuickItem* layer) const {
    if (qobject_cast<SheetArea*>(layer)) {
        return kFallbackZ;
    }
    // A null layer, or one without a window, gives 0.
    return layer && layer->window() && layer == layer->window()->contentItem() ? kFallbackZ : 0;
}

} // namespace varnette::app
