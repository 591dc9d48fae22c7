#pragma once

#include "platform/time/date_time.h"

#include <QString>

namespace varnette::app {

// "varnette-backup-YYYYMMDD-HHMMSS.json" of the local time of `now`.
QString buildBackupFileName(time::DateTime now = time::DateTime::nowLocal());

} // namespace varnette::app
