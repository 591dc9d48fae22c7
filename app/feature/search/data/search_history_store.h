#pragma once

#include "app/core/settings/app_settings_store.h"
#include "app/core/settings/app_settings_store_provider.h"
#include "app/core/settings/settings_keys.h"
#include "platform/state/provider_ref.h"

#include <QLatin1String>
#include <QStringList>
#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::app {

inline constexpr qsizetype kSearchHistoryLimit = 20;

// The keywords searched last, newest first, as a JSON array of texts in "prefs". Repeats are
// the caller's to remove.
class SearchHistoryStore {
public:
    explicit SearchHistoryStore(AppSettingsStore settings);
    SearchHistoryStore(const SearchHistoryStore&) = delete;
    SearchHistoryStore& operator=(const SearchHistoryStore&) = delete;

    // The stored texts trimmed, blanks left out, at most 20. A stored value that is no JSON
    // array reads as no history and stays in the box until the next save.
    QStringList load() const;
    // The keywords trimmed, blanks left out, at most 20. The box's failure reaches the caller.
    QCoro::Task<void> save(QStringList keywords);
    QCoro::Task<void> clear();

private:
    AppSettingsStore m_settings;
};

inline const state::Provider<SearchHistoryStore> searchHistoryStoreProvider{
    "searchHistoryStoreProvider",
    [](state::ProviderRef& ref) {
        return std::make_unique<SearchHistoryStore>(ref.watch(appSettingsStoreProvider));
    },
    state::Lifetime::AutoDispose};

} // namespace varnette::app
