/*
 * Keeps a store's objects in one SQLite table, one row per key. The constructor prepares the
 * database, so the other methods can rely on the table being there. Small helpers convert times
 * and lengths between Qt types and column values, and rows are checked for their width before they
 * are read. Removal takes two steps: a query answers ids and file names, and the caller deletes
 * the files and hands the ids back, as nothing here touches files.
 */
#include "platform/cache/cache_index.h"

#include "platform/cache/cache_errors.h"

namespace varnette::cache {

namespace {

// Integers let SQLite compare and sort times as numbers, whatever time zone the QDateTime carries.
QVariant storedTime(const QDateTime& time) {
    return QVariant::fromValue<qint64>(time.toMSecsSinceEpoch());
}

QDateTime readTime(const QVariant& value) {
    return QDateTime::fromMSecsSinceEpoch(value.toLongLong(), Qt::UTC);
}

// NULL stays apart from 0: an unknown length is not an empty file.
std::optional<qint64> readLength(const QVariant& value) {
    if (value.isNull()) {
        return std::nullopt;
    }
    return value.toLongLong();
}

QVariant storedLength(const std::optional<qint64>& length) {
    return length ? QVariant::fromValue<qint64>(*length) : QVariant();
}

// Guards the indexed reads that follow, since reading past the end of a QList is undefined. Extra
// columns are accepted.
void requireColumns(const QVariantList& row, qsizetype count) {
    if (row.size() < count) {
        throw CacheDatabaseError(QStringLiteral("The cache index answered a row of %1 columns "
                                                "where %2 were expected.")
                                     .arg(row.size())
                                     .arg(count));
    }
}

} // namespace

CacheIndex::CacheIndex(std::unique_ptr<CacheDatabase> database)
    : m_database(std::move(database)) {
    // A lost last write costs one download again; waiting for the disk on every lookup on the
    // UI thread would cost frames.
    m_database->execute(QStringLiteral("PRAGMA journal_mode = WAL"), {});
    m_database->execute(QStringLiteral("PRAGMA synchronous = NORMAL"), {});
    // The UNIQUE key is what the ON CONFLICT clause in put needs. AUTOINCREMENT never hands out a
    // deleted row's id again, so an id kept from an earlier query cannot hit a newer object.
    m_database->execute(QStringLiteral("CREATE TABLE IF NOT EXISTS cache_objects ("
                                       "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                       "key TEXT NOT NULL UNIQUE, "
                                       "file_name TEXT NOT NULL, "
                                       "length INTEGER, "
                                       "valid_till INTEGER NOT NULL, "
                                       "last_used INTEGER NOT NULL)"),
                        {});
    // Serves the range and the order of the two removal queries, which both go by last_used.
    m_database->execute(QStringLiteral("CREATE INDEX IF NOT EXISTS cache_objects_last_used "
                                       "ON cache_objects (last_used)"),
                        {});
}

std::optional<IndexRow> CacheIndex::find(const QString& key) {
    const auto rows = m_database->execute(
        QStringLiteral("SELECT id, key, file_name, length, valid_till, last_used "
                       "FROM cache_objects WHERE key = ?"),
        {key});
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    const auto& row = rows.first();
    requireColumns(row, 6);
    // The positions follow the column order of the SELECT above; change both together.
    return IndexRow{row[0].toLongLong(), row[1].toString(), row[2].toString(),
                    readLength(row[3]),  readTime(row[4]),  readTime(row[5])};
}

std::optional<QString> CacheIndex::put(const IndexRow& row) {
    std::optional<QString> previous;
    // Read before the write below, which overwrites the old file name. The caller needs that name
    // to delete the replaced file.
    if (const auto existing = find(row.key)) {
        previous = existing->fileName;
    }
    // The id in the given row is not used: a new row gets its id from SQLite, and a conflicting
    // one is updated in place.
    m_database->execute(
        QStringLiteral("INSERT INTO cache_objects (key, file_name, length, valid_till, last_used) "
                       "VALUES (?, ?, ?, ?, ?) ON CONFLICT (key) DO UPDATE SET "
                       "file_name = excluded.file_name, length = excluded.length, "
                       "valid_till = excluded.valid_till, last_used = excluded.last_used"),
        {row.key, row.fileName, storedLength(row.length), storedTime(row.validTill),
         storedTime(row.lastUsed)});
    return previous;
}

void CacheIndex::touch(qint64 id, const QDateTime& lastUsed) {
    // An id that no longer exists matches no row and is no error.
    m_database->execute(QStringLiteral("UPDATE cache_objects SET last_used = ? WHERE id = ?"),
                        {storedTime(lastUsed), QVariant::fromValue(id)});
}

void CacheIndex::remove(qint64 id) {
    m_database->execute(QStringLiteral("DELETE FROM cache_objects WHERE id = ?"),
                        {QVariant::fromValue(id)});
}

void CacheIndex::removeAll() {
    m_database->execute(QStringLiteral("DELETE FROM cache_objects"), {});
}

QStringList CacheIndex::allFileNames() {
    QStringList names;
    for (const auto& row :
         m_database->execute(QStringLiteral("SELECT file_name FROM cache_objects"), {})) {
        requireColumns(row, 1);
        names << row[0].toString();
    }
    return names;
}

QList<IndexEntry> CacheIndex::usedBefore(const QDateTime& time, int limit) {
    // The comparison is strict, so a row used exactly at the given time is not listed. The id
    // settles the order of rows with equal times.
    return entries(QStringLiteral("SELECT id, file_name FROM cache_objects WHERE last_used < ? "
                                  "ORDER BY last_used ASC, id ASC LIMIT ?"),
                   {storedTime(time), limit});
}

QList<IndexEntry> CacheIndex::beyondKept(const QDateTime& time, int keep, int limit) {
    return entries(QStringLiteral("SELECT id, file_name FROM cache_objects WHERE last_used < ? "
                                  "ORDER BY last_used DESC, id DESC LIMIT ? OFFSET ?"),
                   {storedTime(time), limit, keep});
}

qint64 CacheIndex::totalLength() {
    const auto rows = m_database->execute(
        QStringLiteral("SELECT COALESCE(SUM(length), 0) FROM cache_objects"), {});
    if (rows.isEmpty()) {
        return 0;
    }
    requireColumns(rows.first(), 1);
    return rows.first()[0].toLongLong();
}

// The statement must select the id first and the file name second.
QList<IndexEntry> CacheIndex::entries(const QString& sql, const QVariantList& parameters) {
    QList<IndexEntry> result;
    for (const auto& row : m_database->execute(sql, parameters)) {
        requireColumns(row, 2);
        result.append({row[0].toLongLong(), row[1].toString()});
    }
    return result;
}

} // namespace varnette::cache
