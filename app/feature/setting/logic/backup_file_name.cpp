#include "app/feature/setting/logic/backup_file_name.h"

namespace varnette::app {

QString buildBackupFileName(time::DateTime now) {
    // The ISO text of the local time: "2024-05-01T09:03:04.000".
    const QString iso = now.toLocal().toIso8601();
    const QString date = iso.left(10).remove(QLatin1Char('-'));
    const QString clock = iso.mid(11, 8).remove(QLatin1Char(':'));
    return QStringLiteral("varnette-backup-") + date + QLatin1Char('-') + clock +
           QStringLiteral(".json");
}

} // namespace varnette::app
