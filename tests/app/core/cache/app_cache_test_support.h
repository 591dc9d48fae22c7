/*
 * Moves the app's caches into a temporary folder for the length of one test. SetUp() installs an
 * environment made from folder and plugin, and TearDown() removes it while both members still
 * exist. storeDirectory() gives tests the path where a store keeps its files.
 */
#pragma once

#include "app/core/cache/app_cache_managers.h"
#include "app/core/cache/sqlite_cache_database.h"
#include "linux/plugins/sqlite/qt_sql_database_plugin.h"
#include "platform/async/run_until_done.h"
#include "platform/http/http_client.h"
#include "tests/support/await_task.h"
#include "tests/support/qt_printers.h"

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>

namespace varnette::app::test {

using ::varnette::testing::await;

// The parent folder must exist, since opening creates the file alone. A failed ASSERT_TRUE returns
// from this function only, so the caller carries on.
inline void writeFile(const QString& path, qsizetype size) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(QByteArray(size, 'x'));
}

// The three caches in a temporary folder, their indexes through the host's real SQLite plug-in.
class AppCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        useAppCacheEnvironment(AppCacheEnvironment{filesDirectory(),
                                                   folder.filePath(QStringLiteral("data/varnette")),
                                                   sqliteCacheDatabaseOpener(plugin),
                                                   std::make_shared<http::HttpClient>(),
                                                   {}});
    }
    void TearDown() override { useAppCacheEnvironment(std::nullopt); }

    // Kept apart from the indexes, which go under data/varnette.
    QString filesDirectory() const { return folder.filePath(QStringLiteral("cache/varnette")); }
    QString storeDirectory(const QString& storeName) const {
        return filesDirectory() + QLatin1Char('/') + storeName;
    }

    QTemporaryDir folder;
    host::QtSqlDatabasePlugin plugin;
};

} // namespace varnette::app::test
