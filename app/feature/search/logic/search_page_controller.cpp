/*
 * Runs the video search: typed text leads to suggestions, a submitted keyword to a first page, and
 * further pages are appended to it. Each step copies the current state, changes the copy and
 * publishes it whole. Requests overlap, so two counters, one for suggestions and one for searches,
 * mark which answer is still wanted; a coroutine remembers its number and drops its answer when
 * the counter has moved on. After a wait the liveness token is tested before any member is used,
 * because the controller may be gone by then.
 */
#include "app/feature/search/logic/search_page_controller.h"

#include "app/common/failure_text.h"
#include "platform/async/spawn.h"

#include <exception>

namespace varnette::app {

namespace {

QString withoutLeadingSpace(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text.at(start).isSpace()) {
        ++start;
    }
    return text.mid(start);
}

} // namespace

// The base is built before the members, so build() gets the store as an argument; m_historyStore
// is not yet bound at that point.
SearchPageController::SearchPageController(BiliSearchRepository& repository,
                                           SearchHistoryStore& historyStore)
    : Controller(build(historyStore))
    , m_repository(repository)
    , m_historyStore(historyStore) {}

SearchState SearchPageController::build(const SearchHistoryStore& historyStore) {
    SearchState initial;
    initial.recentKeywords = historyStore.load();
    return initial;
}

// The shown search and its results stay while the user types. The query is published before the
// suggestions are asked for, because the answer is later compared with it.
void SearchPageController::updateQuery(const QString& text) {
    SearchState next = state();
    next.query = withoutLeadingSpace(text);
    next.errorMessage = std::nullopt;
    next.suggestionsErrorMessage = std::nullopt;
    setState(std::move(next));
    async::spawn(loadSuggestions(text), QStringLiteral("SearchPageController.loadSuggestions"));
}

QCoro::Task<void> SearchPageController::loadSuggestions(QString text) {
    const QString keyword = text.trimmed();
    // Raised before the early return too, so emptying the field also discards a request still
    // running for the earlier text.
    const int generation = ++m_suggestionGeneration;
    // Text equal to the shown search's keyword needs no suggestions. With no search shown, the
    // comparison with the absent keyword is false.
    if (keyword.isEmpty() || keyword == state().submittedQuery) {
        SearchState next = state();
        next.isLoadingSuggestions = false;
        next.suggestions.clear();
        next.suggestionsErrorMessage = std::nullopt;
        setState(std::move(next));
        co_return;
    }
    SearchState loading = state();
    loading.isLoadingSuggestions = true;
    loading.suggestionsErrorMessage = std::nullopt;
    setState(std::move(loading));

    const auto alive = liveness();
    std::optional<QStringList> suggestions;
    QString failure;
    try {
        suggestions = co_await m_repository.fetchSuggestions(keyword);
    } catch (const std::exception& error) {
        failure = screenFailureText(error);
    }
    // The query is compared as well because submitSearch replaces it without raising this counter:
    // suggestions for "q" are dropped once "qt" has been submitted.
    if (!alive || generation != m_suggestionGeneration || state().query.trimmed() != keyword) {
        co_return;
    }
    SearchState next = state();
    next.isLoadingSuggestions = false;
    next.suggestions = suggestions.value_or(QStringList());
    // An empty list is still a success and leaves no message; the message is set just when the
    // request threw.
    next.suggestionsErrorMessage =
        suggestions ? std::nullopt : std::optional<QString>(std::move(failure));
    setState(std::move(next));
}

// The sort and the history outlive a search. The other fields return to their defaults, which also
// resets all loading flags.
SearchState SearchPageController::withoutSearch() const {
    SearchState next;
    next.sort = state().sort;
    next.recentKeywords = state().recentKeywords;
    return next;
}

// Raising both counters makes running requests drop their answers, so none can refill the cleared
// screen.
void SearchPageController::clearQuery() {
    ++m_suggestionGeneration;
    ++m_searchGeneration;
    setState(withoutSearch());
}

QCoro::Task<void> SearchPageController::submitSearch(std::optional<QString> keyword) {
    // The typed text stands in just for an absent keyword. One that is given but blank is not
    // replaced and ends the shown search.
    const QString trimmed = keyword.value_or(state().query).trimmed();
    const int generation = ++m_searchGeneration;
    if (trimmed.isEmpty()) {
        setState(withoutSearch());
        co_return;
    }
    // The new keyword goes first and its earlier entry is left out: searching "a" with [b, a, c]
    // gives [a, b, c]. The cut comes last, so a new keyword on a full list of 20 pushes out the
    // oldest.
    QStringList history{trimmed};
    for (const QString& earlier : state().recentKeywords) {
        if (earlier != trimmed) {
            history.append(earlier);
        }
    }
    history = history.mid(0, kSearchHistoryLimit);

    SearchState searching = withoutSearch();
    searching.query = trimmed;
    searching.submittedQuery = trimmed;
    searching.recentKeywords = history;
    searching.isLoading = true;
    // Published before the save is awaited, so the loading state shows at once.
    setState(std::move(searching));

    const auto alive = liveness();
    try {
        co_await m_historyStore.save(history);
    } catch (const std::exception&) {
        // The history stays in the state; losing its stored copy must not cost the search.
        if (alive) {
            m_logger.e(QStringLiteral("Saving the search history failed"),
                       std::current_exception());
        }
    }
    // A newer search may have started during the save; stopping here spares the request for the
    // old one.
    if (!alive || generation != m_searchGeneration) {
        co_return;
    }

    std::optional<SearchPageResult> page;
    QString failure;
    try {
        page = co_await m_repository.searchVideos(trimmed, 1, state().sort);
    } catch (const std::exception& error) {
        failure = screenFailureText(error);
    }
    if (!alive || generation != m_searchGeneration) {
        co_return;
    }
    // Copied afresh after the wait, not taken from the state published before it, so text typed in
    // the meantime is kept.
    SearchState next = state();
    next.isLoading = false;
    if (page) {
        next.results = page->items;
        next.currentPage = page->page;
        next.hasMore = page->hasMore;
    } else {
        next.isLoadingSuggestions = false;
        next.isLoadingMore = false;
        next.results.clear();
        next.currentPage = 0;
        next.hasMore = false;
        next.errorMessage = std::move(failure);
        next.suggestionsErrorMessage = std::nullopt;
        next.loadMoreErrorMessage = std::nullopt;
    }
    setState(std::move(next));
}

QCoro::Task<void> SearchPageController::loadNextPage() {
    const QString keyword = state().submittedQuery.value_or(QString()).trimmed();
    // One request at a time: scrolling on while a page loads does nothing, and neither does a call
    // before the first page is there.
    if (keyword.isEmpty() || state().isLoading || state().isLoadingMore || !state().hasMore) {
        co_return;
    }
    // Read but not raised, since a further page belongs to the shown search. A new search or a
    // clear raises it and resets isLoadingMore, so an answer dropped below leaves no flag set.
    const int generation = m_searchGeneration;
    const int nextPage = state().currentPage + 1;
    SearchState loading = state();
    loading.isLoadingMore = true;
    loading.loadMoreErrorMessage = std::nullopt;
    setState(std::move(loading));

    const auto alive = liveness();
    std::optional<SearchPageResult> page;
    QString failure;
    try {
        page = co_await m_repository.searchVideos(keyword, nextPage, state().sort);
    } catch (const std::exception& error) {
        failure = screenFailureText(error);
    }
    if (!alive || generation != m_searchGeneration) {
        co_return;
    }
    SearchState next = state();
    next.isLoadingMore = false;
    if (page) {
        next.results.append(page->items);
        next.currentPage = page->page;
        next.hasMore = page->hasMore;
        next.loadMoreErrorMessage = std::nullopt;
    } else {
        // Results and currentPage stay, so a retry asks for the same page: after page 2, a failed
        // page 3 is requested as 3 again.
        next.loadMoreErrorMessage = std::move(failure);
    }
    setState(std::move(next));
}

QCoro::Task<void> SearchPageController::changeSort(SearchSort sort) {
    if (sort == state().sort) {
        co_return;
    }
    SearchState next = state();
    next.sort = sort;
    next.loadMoreErrorMessage = std::nullopt;
    // Must come before submitSearch, which takes the sort from the state.
    setState(std::move(next));

    // The shown search wins over the typed text: with "a" shown and "b" typed, "a" is searched
    // again and the field returns to "a".
    const std::optional<QString> submitted = state().submittedQuery;
    if (submitted && !submitted->isEmpty()) {
        co_await submitSearch(submitted);
    } else if (const QString typed = state().query; !typed.trimmed().isEmpty()) {
        co_await submitSearch(typed);
    }
}

// The list empties at once while the stored copy is removed in the background. A shown search is
// left alone.
void SearchPageController::clearHistory() {
    SearchState next = state();
    next.recentKeywords.clear();
    setState(std::move(next));
    async::spawn(m_historyStore.clear(), QStringLiteral("SearchPageController.clearHistory"));
}

} // namespace varnette::app
