#pragma once

namespace varnette::app {

// Sets what Qt Quick keeps for the windows drawn from here on; called before the first of them
// shows. Text is drawn from glyphs rasterised at their own size, and the texture atlas is 1024
// by 512 unless the environment names a size (QSG_ATLAS_WIDTH, QSG_ATLAS_HEIGHT).
void useLeanSceneGraph();

} // namespace varnette::app
