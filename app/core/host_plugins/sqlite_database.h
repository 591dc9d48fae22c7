#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <stdexcept>

namespace varnette::app {

// A failure of the host's SQLite plug-in: a database that can't be opened, a statement that
// doesn't prepare or run. The message is the driver's.
class SqliteError : public std::runtime_error {
public:
    explicit SqliteError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// One open SQLite database file of the host's plug-in. It lives on its own: the plug-in may go
// before it. Used on the UI thread only.
class SqliteDatabase {
public:
    virtual ~SqliteDatabase() = default;

    virtual QString path() const = 0;

    // Runs one statement with `parameters` bound to its "?" placeholders in order and answers
    // the rows it produced, each the list of its column values (NULL as a null QVariant).
    // Throws SqliteError.
    virtual QList<QVariantList> execute(const QString& sql, const QVariantList& parameters) = 0;
};

} // namespace varnette::app
