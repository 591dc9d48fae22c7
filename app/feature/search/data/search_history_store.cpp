/*
 * Keeps the search history as compact JSON text under one settings key. Loading and saving pass
 * through the same trimming and limit, so a stored list that is too long or holds blanks is put
 * right on reading as well. Order is kept throughout.
 */
#include "app/feature/search/data/search_history_store.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace varnette::app {

namespace {

QStringList trimmedKeywords(const QStringList& keywords) {
    QStringList kept;
    for (const QString& keyword : keywords) {
        const QString trimmed = keyword.trimmed();
        if (trimmed.isEmpty()) {
            continue;
        }
        kept.append(trimmed);
        // Counted after blanks are dropped, so they take no place: 22 texts with 2 blank ones
        // still give 20.
        if (kept.size() == kSearchHistoryLimit) {
            break;
        }
    }
    return kept;
}

} // namespace

SearchHistoryStore::SearchHistoryStore(AppSettingsStore settings)
    : m_settings(std::move(settings)) {}

QStringList SearchHistoryStore::load() const {
    const QString stored = m_settings.readString(settings_keys::searchHistory);
    const QJsonDocument document = QJsonDocument::fromJson(stored.toUtf8());
    QStringList texts;
    for (const QJsonValue& element : document.array()) {
        // An element that is no text is passed over, and the rest of the history is still read.
        if (element.isString()) {
            texts.append(element.toString());
        }
    }
    return trimmedKeywords(texts);
}

QCoro::Task<void> SearchHistoryStore::save(QStringList keywords) {
    const QJsonArray array = QJsonArray::fromStringList(trimmedKeywords(keywords));
    co_await m_settings.writeString(
        settings_keys::searchHistory.name,
        QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
}

QCoro::Task<void> SearchHistoryStore::clear() {
    co_await m_settings.remove(settings_keys::searchHistory.name);
}

} // namespace varnette::app
