#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

namespace varnette::cache {

// One open SQLite database, as much of it as a store's index needs. The layer owns the schema;
// the connection comes from outside (the host's SQLite plug-in in the application).
class CacheDatabase {
public:
    virtual ~CacheDatabase() = default;

    // Runs one statement with `parameters` bound to its "?" placeholders in order and answers
    // the rows it produced, each the list of its column values (SQL NULL as a null QVariant).
    // Throws CacheDatabaseError.
    virtual QList<QVariantList> execute(const QString& sql, const QVariantList& parameters) = 0;
};

// Opens the database file at `path`, creating it when missing. Throws CacheDatabaseError.
using CacheDatabaseOpener = std::function<std::unique_ptr<CacheDatabase>(const QString& path)>;

} // namespace varnette::cache
