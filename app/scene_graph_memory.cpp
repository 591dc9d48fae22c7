#include "app/scene_graph_memory.h"

#include <QQuickWindow>
#include <QtGlobal>

namespace varnette::app {

void useLeanSceneGraph() {
    // A distance field keeps every glyph seen large, and twice (the texture and the copy it
    // grows from): megabytes for the Chinese glyphs of a few screens. Glyphs rasterised at
    // their size take a fraction of that and are hinted, so just as crisp; no text of the
    // screens is scaled or turned, where distance fields would look better.
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
    // Qt sizes the atlas after the first window rounded up to powers of two (2048 by 1024 for
    // 1050 by 700): 8 MB that a software renderer holds in the process. The small images a
    // screen shows (covers, shadows) take far less; one that finds no room gets a texture of
    // its own.
    if (!qEnvironmentVariableIsSet("QSG_ATLAS_WIDTH") &&
        !qEnvironmentVariableIsSet("QSG_ATLAS_HEIGHT")) {
        qputenv("QSG_ATLAS_WIDTH", "1024");
        qputenv("QSG_ATLAS_HEIGHT", "512");
    }
}

} // namespace varnette::app
