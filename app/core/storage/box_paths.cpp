/*
 * Builds the paths of a box from its folder and name, looking at the disk only to find an unused
 * name for recovered bytes.
 */
#include "app/core/storage/box_paths.h"

#include <QDateTime>
#include <QFileInfo>

namespace varnette::app {

BoxPaths BoxPaths::of(const QString& directory, const QString& boxName) {
    BoxPaths paths;
    paths.directory = directory;
    paths.boxName = boxName;
    const QString base = directory + QLatin1Char('/') + boxName;
    paths.box = base + QLatin1String(kBoxExtension);
    paths.compaction =
        paths.box.chopped(qstrlen(kBoxExtension)) + QLatin1String(kCompactionExtension);
    paths.lock = base + QLatin1String(kLockExtension);
    paths.next = base + QLatin1String(kNextExtension);
    // The marker carries no box name: one file speaks for all boxes in the folder.
    paths.switchMarker = directory + QLatin1Char('/') + QLatin1String(kSwitchMarkerName);
    return paths;
}

QString BoxPaths::freshRecoveryPath() const {
    const QString stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss.zzz"));
    const QString base = directory + QLatin1Char('/') + boxName + QLatin1Char('.') + stamp;
    QString path = base + QStringLiteral(".cut");
    // A taken name gets -1, then -2 and so on. Box::recover still opens the file with NewOnly, in
    // case the name is taken in between.
    for (int n = 1; QFileInfo::exists(path); ++n) {
        path = base + QLatin1Char('-') + QString::number(n) + QStringLiteral(".cut");
    }
    return path;
}

} // namespace varnette::app
