#pragma once

#include "app/core/storage/box_key.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace varnette::app {

// The bytes of the value that the box `boxName` in `directory` holds under `key`, read from
// its file before the box opens, on any thread: the type byte and payload of the key's last
// frame, none when that frame deletes the key, the file holds none or it is damaged. It walks
// the frames by their lengths and checks only that frame's checksum, so it reads little more
// than the value however long the file; a frame the open would cut off after an earlier
// damaged one may still be found, which a reader of the opened box then corrects.
std::optional<QByteArray> peekBoxValue(const QString& directory, const QString& boxName,
                                       const BoxKey& key);

} // namespace varnette::app
