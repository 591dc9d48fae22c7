#pragma once

#include <QRectF>
#include <QSizeF>
#include <optional>

namespace varnette::app {

// Where a side panel sits in the window: lined up with the content card's top, right and
// bottom edges, or at the window's top right corner over its whole height without a card.
struct DesktopSidePanelPlacement {
    // None: as tall as the window.
    std::optional<qreal> height;
    qreal top = 0;
    qreal right = 0;

    static DesktopSidePanelPlacement resolve(const QSizeF& window,
                                             const std::optional<QRectF>& host);
    friend bool operator==(const DesktopSidePanelPlacement&,
                           const DesktopSidePanelPlacement&) = default;
};

} // namespace varnette::app
