#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace varnette::app {

// The folders of cover addresses (all up to the last '/'), each kept once however many records
// name it: a library's covers lie in a few folders of a few hosts. Numbered from 1 in the
// order first seen, at most kMaxCoverFolders for the process; safe from any thread.
inline constexpr int kMaxCoverFolders = 255;

// The number of the folder that begins `address`, taken from the table or added to it; 0 when
// the address has no folder worth keeping apart or the table is full. `length` is set to the
// folder's length.
quint8 coverFolderOf(QStringView address, qsizetype& length);
// The folder of a number coverFolderOf answered.
const QString& coverFolder(quint8 number);

} // namespace varnette::app
