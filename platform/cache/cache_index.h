#pragma once

#include "platform/cache/cache_database.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <optional>

namespace varnette::cache {

// One row of a store's index.
struct IndexRow {
    qint64 id = 0;
    QString key{};
    // A name the store generated, relative to the store's folder.
    QString fileName{};
    std::optional<qint64> length{};
    QDateTime validTill{};
    QDateTime lastUsed{};

    bool operator==(const IndexRow&) const = default;
};

// What a removal needs of a row.
struct IndexEntry {
    qint64 id = 0;
    QString fileName{};

    bool operator==(const IndexEntry&) const = default;
};

// The index of one store: one table in its own SQLite database. Every value goes in as a bound
// parameter. Times are stored as milliseconds since the epoch (UTC). Throws CacheDatabaseError.
class CacheIndex {
public:
    // Creates the table when missing.
    explicit CacheIndex(std::unique_ptr<CacheDatabase> database);

    std::optional<IndexRow> find(const QString& key);
    // Inserts the row of `row.key` or replaces it (the id stays); answers the file name of the
    // row it replaced.
    std::optional<QString> put(const IndexRow& row);
    void touch(qint64 id, const QDateTime& lastUsed);
    void remove(qint64 id);
    void removeAll();
    QStringList allFileNames();
    // Rows last used before `time`, the oldest first, at most `limit`.
    QList<IndexEntry> usedBefore(const QDateTime& time, int limit);
    // Of the rows last used before `time`, ordered from the most recently used one, those after
    // the first `keep`, at most `limit`.
    QList<IndexEntry> beyondKept(const QDateTime& time, int keep, int limit);
    // The sum of the recorded lengths; a row without one counts 0.
    qint64 totalLength();

private:
    QList<IndexEntry> entries(const QString& sql, const QVariantList& parameters);

    std::unique_ptr<CacheDatabase> m_database;
};

} // namespace varnette::cache
