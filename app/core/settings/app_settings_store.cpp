/*
 * Reads and writes settings as texts in one box, converting flags and numbers on the way. Reads
 * return at once; writes are coroutines that finish after the box's own operation. The overloads
 * that take a table key turn its absent text into the fallback and pass it to the plain ones.
 */
#include "app/core/settings/app_settings_store.h"

#include "platform/json/double_text.h"

#include <cmath>

namespace varnette::app {

AppSettingsStore::AppSettingsStore(TypedBox<QString> prefs)
    : m_prefs(std::move(prefs)) {}

QString AppSettingsStore::readString(const QString& key, const QString& fallback) const {
    return m_prefs.get(key, fallback);
}

QCoro::Task<void> AppSettingsStore::writeString(QString key, QString value) {
    co_await m_prefs.put(key, std::move(value));
}

QCoro::Task<void> AppSettingsStore::remove(QString key) {
    co_await m_prefs.remove(std::move(key));
}

QCoro::Task<void> AppSettingsStore::compact() {
    co_await m_prefs.compact();
}

bool AppSettingsStore::readBool(const QString& key, bool fallback) const {
    // The fallback goes in as text, so an absent key takes the same comparison as a stored one. A
    // stored "TRUE" or "1" reads false even when the fallback is true.
    const QString text =
        m_prefs.get(key, fallback ? QStringLiteral("true") : QStringLiteral("false"));
    return text == QLatin1String("true");
}

double AppSettingsStore::readDouble(const QString& key, double fallback) const {
    const std::optional<QString> text = m_prefs.get(key);
    if (!text) {
        return fallback;
    }
    bool ok = false;
    const double value = text->toDouble(&ok);
    // A stored "NaN" or "inf" would pass the parse and poison every use of the number.
    return ok && std::isfinite(value) ? value : fallback;
}

QCoro::Task<void> AppSettingsStore::writeDouble(QString key, double value) {
    co_await m_prefs.put(key, json::formatDoubleShortest(value));
}

QString AppSettingsStore::readString(const settings_keys::Key& key) const {
    return readString(key.name, key.absentText);
}

bool AppSettingsStore::readBool(const settings_keys::Key& key) const {
    return readBool(key.name, key.absentText == QLatin1String("true"));
}

double AppSettingsStore::readDouble(const settings_keys::Key& key) const {
    return readDouble(key.name, QString(key.absentText).toDouble());
}

} // namespace varnette::app
