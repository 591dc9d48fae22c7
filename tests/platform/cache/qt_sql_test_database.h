#pragma once

#include "platform/cache/cache_database.h"

namespace varnette::cache::test {

// Opens index databases over QtSql's SQLite driver directly, for the tests of the layer (the
// application reaches SQLite through the host's plug-in instead).
CacheDatabaseOpener qtSqlOpener();

} // namespace varnette::cache::test
