#pragma once

#include "app/core/settings/settings_keys.h"
#include "app/core/storage/typed_box.h"

#include <QString>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// Typed access to the settings in the box "prefs", whose values are all texts. Keeps no
// state of its own: reads go to the box's memory, writes to the box.
//
// Text forms: flags "true"/"false" (only exactly "true" reads true); numbers as the shortest
// text that reads back as the same double, whole numbers with ".0".
class AppSettingsStore {
public:
    explicit AppSettingsStore(TypedBox<QString> prefs);

    // The stored text, even an empty one; the fallback only when the key is absent.
    QString readString(const QString& key, const QString& fallback) const;
    QCoro::Task<void> writeString(QString key, QString value);
    // Deletes the key; completes when the box has taken the deletion.
    QCoro::Task<void> remove(QString key);
    // Rewrites the box without superseded and deleted frames, so a removed text leaves the file.
    QCoro::Task<void> compact();

    bool readBool(const QString& key, bool fallback) const;

    // The stored text parsed as a number; the fallback when the key is absent or the text
    // is no finite number ("abc", "NaN", "inf").
    double readDouble(const QString& key, double fallback) const;
    QCoro::Task<void> writeDouble(QString key, double value);

    // The same reads with the key's own absent text from the table of keys.
    QString readString(const settings_keys::Key& key) const;
    bool readBool(const settings_keys::Key& key) const;
    double readDouble(const settings_keys::Key& key) const;

private:
    TypedBox<QString> m_prefs;
};

} // namespace varnette::app
