#pragma once

#include "app/core/storage/box.h"

#include <QList>
#include <memory>
#include <qcoro/qcorotask.h>
#include <utility>
#include <vector>

namespace varnette::app {

// The whole content one box is to hold: its values in the order they are written, a later
// value of a key replacing an earlier one.
struct BoxReplacement {
    std::shared_ptr<Box> box;
    QList<std::pair<BoxKey, BoxValue>> entries;
};

// Replaces the whole content of several open boxes of one folder together, so that a kill,
// a power loss or a failure at any moment leaves either every box as it was or every box
// replaced, never a part:
//
// 1. Each box's new content is written and synced into its .next file beside it, on a worker
//    thread; the boxes go on answering reads meanwhile and must not be written.
// 2. The folder is synced and the switch marker created and synced: from here the .next
//    files are the boxes' content, and opening a box puts its .next file in its place.
// 3. Each .next file is renamed over its box file and the box takes the new index; the folder
//    is synced and the marker removed.
//
// Without the marker, opening a box deletes its .next file: a switch that never reached step 2
// leaves the old boxes. Fails with BoxError (the boxes unchanged) when a box is closed or was
// written while its new content was being written, or a file cannot be written.
QCoro::Task<void> replaceBoxesTogether(std::vector<BoxReplacement> replacements);

} // namespace varnette::app
