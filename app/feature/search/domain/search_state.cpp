/*
 * Gives the search state its readable text, its hash and the getters through which QML reads the
 * optional texts. The text is put together from small helpers, one for each kind of field, that
 * write flags, lists and hits. Nothing here changes a state, so all of it works on any copy.
 */
#include "app/feature/search/domain/search_state.h"

#include "app/common/record_support.h"

#include <QHashFunctions>

namespace varnette::app {

namespace {

// An empty text that is present gives a valid QVariant holding "", so QML can tell it from an
// absent one.
QVariant optionalSearchText(const std::optional<QString>& text) {
    return text ? QVariant(*text) : QVariant();
}

QString searchFlagText(bool flag) {
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

// An empty list gives "[]". Entries are not quoted, so one containing ", " looks like two: the
// output is for reading, not for parsing back.
QString searchTextsText(const QStringList& texts) {
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString searchResultsText(const QList<SearchResultItem>& items) {
    QStringList texts;
    texts.reserve(items.size());
    for (const SearchResultItem& item : items) {
        texts.append(item.toString());
    }
    return searchTextsText(texts);
}

} // namespace

QString SearchState::toString() const {
    // The sort's toString is called with its namespace because the member of the same name hides
    // the free function inside this class.
    const QStringList fields{
        QStringLiteral("query: ") + query,
        QStringLiteral("submittedQuery: ") + orNull(submittedQuery),
        QStringLiteral("sort: ") + varnette::app::toString(sort),
        QStringLiteral("recentKeywords: ") + searchTextsText(recentKeywords),
        QStringLiteral("suggestions: ") + searchTextsText(suggestions),
        QStringLiteral("results: ") + searchResultsText(results),
        QStringLiteral("isLoading: ") + searchFlagText(isLoading),
        QStringLiteral("isLoadingSuggestions: ") + searchFlagText(isLoadingSuggestions),
        QStringLiteral("isLoadingMore: ") + searchFlagText(isLoadingMore),
        QStringLiteral("currentPage: ") + QString::number(currentPage),
        QStringLiteral("hasMore: ") + searchFlagText(hasMore),
        QStringLiteral("errorMessage: ") + orNull(errorMessage),
        QStringLiteral("suggestionsErrorMessage: ") + orNull(suggestionsErrorMessage),
        QStringLiteral("loadMoreErrorMessage: ") + orNull(loadMoreErrorMessage),
    };
    return QStringLiteral("SearchState(") + fields.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// This getter and the three below are private; QML reaches them through the properties declared
// with Q_PROPERTY, while C++ code reads the optional fields directly.
QVariant SearchState::submittedQueryForQml() const {
    return optionalSearchText(submittedQuery);
}
QVariant SearchState::errorMessageForQml() const {
    return optionalSearchText(errorMessage);
}
QVariant SearchState::suggestionsErrorMessageForQml() const {
    return optionalSearchText(suggestionsErrorMessage);
}
QVariant SearchState::loadMoreErrorMessageForQml() const {
    return optionalSearchText(loadMoreErrorMessage);
}

// Takes in the same fields as the defaulted equality, so equal states hash alike. Their order here
// differs from the declared one, which does no harm as long as it is the same for every state.
size_t qHash(const SearchState& state, size_t seed) {
    seed = qHashMulti(seed, state.query, static_cast<int>(state.sort), state.recentKeywords,
                      state.suggestions, state.isLoading, state.isLoadingSuggestions,
                      state.isLoadingMore, state.currentPage, state.hasMore);
    // Walks all loaded hits, so the cost grows with each page appended.
    seed = qHashRange(state.results.cbegin(), state.results.cend(), seed);
    seed = hashOptional(state.submittedQuery, seed);
    seed = hashOptional(state.errorMessage, seed);
    seed = hashOptional(state.suggestionsErrorMessage, seed);
    return hashOptional(state.loadMoreErrorMessage, seed);
}

} // namespace varnette::app
