/*
 * Gives tests a complete CacheManager setup on a temporary folder, and helpers that inspect the
 * result from outside the manager. makeConfig ties the pieces together, and derived fixtures can
 * call it in member initialisers because base members are built first. The config's clock captures
 * the fixture, so no manager may use it after the fixture is gone.
 */
#pragma once

#include "platform/async/run_until_done.h"
#include "platform/cache/cache_config.h"
#include "platform/cache/cache_manager.h"
#include "platform/http/http_client.h"
#include "tests/platform/cache/qt_sql_test_database.h"
#include "tests/support/await_task.h"
#include "tests/support/qt_printers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>

namespace varnette::cache::test {

using ::varnette::testing::await;

// A file that cannot be opened reads as empty, so compare against content that is not empty.
inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A temporary folder for a store's files and its index, and a clock the test sets.
class CacheTest : public ::testing::Test {
protected:
    CacheConfig makeConfig(const QString& storeName = QStringLiteral("test_store")) {
        CacheConfig config;
        config.storeName = storeName;
        config.directory = filesRoot() + QLatin1Char('/') + storeName;
        // Files and index lie in sibling folders, so filesIn never counts the database.
        config.databasePath = folder.filePath(QStringLiteral("index/") + storeName + ".db");
        config.expiry = std::chrono::days(14);
        config.maxObjects = 400;
        config.openDatabase = qtSqlOpener();
        config.httpClient = httpClient;
        // Reads now at each call, so changing it affects managers that already exist.
        config.clock = [this] { return now; };
        return config;
    }

    QString filesRoot() const { return folder.filePath(QStringLiteral("files")); }

    // Files directly in the folder.
    static QStringList filesIn(const QString& directory) {
        // Includes hidden files, so leftovers show up too; a missing folder gives an empty list.
        return QDir(directory).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    // The rows of the index, counted over a connection of its own.
    static qint64 rowCount(const CacheConfig& config) {
        const auto database = qtSqlOpener()(config.databasePath);
        return database->execute(QStringLiteral("SELECT COUNT(*) FROM cache_objects"), {})
            .first()
            .first()
            .toLongLong();
    }

    // Destroyed after the members of derived fixtures, so the folder outlasts their managers.
    QTemporaryDir folder;
    QDateTime now = QDateTime(QDate(2024, 3, 1), QTime(12, 0), Qt::UTC);
    std::shared_ptr<http::HttpClient> httpClient = std::make_shared<http::HttpClient>();
};

} // namespace varnette::cache::test
