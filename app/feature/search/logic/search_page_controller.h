#pragma once

#include "app/common/app_logger.h"
#include "app/feature/search/data/bili_search_repository.h"
#include "app/feature/search/data/search_history_store.h"
#include "app/feature/search/domain/search_state.h"
#include "platform/state/controller.h"
#include "platform/state/provider_ref.h"

#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// The one writer of SearchState, driven by the search page and the desktop top bar. Every
// suggestion request and every search carries a generation number: a reply that a newer
// request (or clearQuery) has overtaken is dropped, so hits or suggestions of an earlier
// text never show under a later one.
class SearchPageController : public state::Controller<SearchState> {
    Q_OBJECT
    Q_PROPERTY(SearchState state READ state NOTIFY stateChanged)

public:
    SearchPageController(BiliSearchRepository& repository, SearchHistoryStore& historyStore);

    static SearchState build(const SearchHistoryStore& historyStore);

    // Takes the field's text (without leading blanks) and asks for its suggestions without
    // waiting; `isLoadingSuggestions` is set before it returns when a request goes out.
    Q_INVOKABLE void updateQuery(const QString& text);
    QCoro::Task<void> loadSuggestions(QString text);
    // Back to no search; the history and the sort stay.
    Q_INVOKABLE void clearQuery();
    // Searches the keyword (the typed query when none is given) from page 1. The keyword
    // goes to the front of the history before anything is sent; a history that cannot be
    // stored is logged and the search goes out all the same.
    QCoro::Task<void> submitSearch(std::optional<QString> keyword = std::nullopt);
    // The page after the last one loaded; nothing while a page loads or when none is left.
    QCoro::Task<void> loadNextPage();
    // Runs the shown (or typed) search again from page 1 in the new order.
    QCoro::Task<void> changeSort(SearchSort sort);
    // Empties the history at once; the stored copy is deleted without waiting.
    Q_INVOKABLE void clearHistory();

private:
    // The state with no search shown; the history and the sort kept.
    SearchState withoutSearch() const;

    AppLogger m_logger{QStringLiteral("SearchPageController")};
    BiliSearchRepository& m_repository;
    SearchHistoryStore& m_historyStore;
    int m_suggestionGeneration = 0;
    int m_searchGeneration = 0;
};

// Followed by the search page and the desktop top bar; disposed with its state when neither
// does, so the next use starts from the stored history.
inline const state::Provider<SearchPageController> searchPageControllerProvider{
    "searchPageControllerProvider",
    [](state::ProviderRef& ref) {
        return std::make_unique<SearchPageController>(ref.watch(biliSearchRepositoryProvider),
                                                      ref.watch(searchHistoryStoreProvider));
    },
    state::Lifetime::AutoDispose};

} // namespace varnette::app
