#pragma once

#include "app/feature/search/domain/search_result_item.h"
#include "app/feature/search/domain/search_sort.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace varnette::app {

// The one state of video search: the typed text with its suggestions, the history, and the
// shown search with its loaded pages. Only the search controller makes new states; copy one
// and change fields (an absent text is std::nullopt) to derive the next.
struct SearchState {
    Q_GADGET
    Q_PROPERTY(QString query MEMBER query CONSTANT)
    // Absent values reach QML as undefined.
    Q_PROPERTY(QVariant submittedQuery READ submittedQueryForQml CONSTANT)
    Q_PROPERTY(int sortIndex READ sortIndex CONSTANT)
    Q_PROPERTY(QString sortLabel READ sortLabel CONSTANT)
    Q_PROPERTY(QStringList recentKeywords MEMBER recentKeywords CONSTANT)
    Q_PROPERTY(QStringList suggestions MEMBER suggestions CONSTANT)
    Q_PROPERTY(int resultCount READ resultCount CONSTANT)
    Q_PROPERTY(bool isLoading MEMBER isLoading CONSTANT)
    Q_PROPERTY(bool isLoadingSuggestions MEMBER isLoadingSuggestions CONSTANT)
    Q_PROPERTY(bool isLoadingMore MEMBER isLoadingMore CONSTANT)
    Q_PROPERTY(int currentPage MEMBER currentPage CONSTANT)
    Q_PROPERTY(bool hasMore MEMBER hasMore CONSTANT)
    Q_PROPERTY(QVariant errorMessage READ errorMessageForQml CONSTANT)
    Q_PROPERTY(QVariant suggestionsErrorMessage READ suggestionsErrorMessageForQml CONSTANT)
    Q_PROPERTY(QVariant loadMoreErrorMessage READ loadMoreErrorMessageForQml CONSTANT)

public:
    QString query;                         // the field's text without leading blanks
    std::optional<QString> submittedQuery; // the shown search's keyword; none: no search shown
    SearchSort sort = SearchSort::comprehensive;
    QStringList recentKeywords; // newest first, at most 20
    QStringList suggestions;
    QList<SearchResultItem> results; // every loaded page, in page order
    bool isLoading = false;          // the first page is being fetched
    bool isLoadingSuggestions = false;
    bool isLoadingMore = false; // a further page is being fetched
    int currentPage = 0;        // the last page loaded; 0: none
    bool hasMore = false;
    std::optional<QString> errorMessage; // of the first page
    std::optional<QString> suggestionsErrorMessage;
    std::optional<QString> loadMoreErrorMessage;

    int sortIndex() const { return static_cast<int>(sort); }
    QString sortLabel() const { return labelOf(sort); }
    int resultCount() const { return static_cast<int>(results.size()); }

    // Every field in declared order, as "SearchState(query: ..., ...)".
    QString toString() const;

    friend bool operator==(const SearchState&, const SearchState&) = default;

private:
    QVariant submittedQueryForQml() const;
    QVariant errorMessageForQml() const;
    QVariant suggestionsErrorMessageForQml() const;
    QVariant loadMoreErrorMessageForQml() const;
};

size_t qHash(const SearchState& state, size_t seed = 0);

} // namespace varnette::app
