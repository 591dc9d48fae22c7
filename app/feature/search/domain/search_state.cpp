#include "app/feature/search/domain/search_state.h"

#include "app/common/record_support.h"

#include <QHashFunctions>

namespace varnette::app {

namespace {

QVariant optionalTextVariant(const std::optional<QString>& text) {
    return text ? QVariant(*text) : QVariant();
}

QString flagText(bool flag) {
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

QString textsText(const QStringList& texts) {
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString resultsText(const QList<SearchResultItem>& items) {
    QStringList texts;
    texts.reserve(items.size());
    for (const SearchResultItem& item : items) {
        texts.append(item.toString());
    }
    return textsText(texts);
}

} // namespace

QString SearchState::toString() const {
    const QStringList fields{
        QStringLiteral("query: ") + query,
        QStringLiteral("submittedQuery: ") + orNull(submittedQuery),
        QStringLiteral("sort: ") + varnette::app::toString(sort),
        QStringLiteral("recentKeywords: ") + textsText(recentKeywords),
        QStringLiteral("suggestions: ") + textsText(suggestions),
        QStringLiteral("results: ") + resultsText(results),
        QStringLiteral("isLoading: ") + flagText(isLoading),
        QStringLiteral("isLoadingSuggestions: ") + flagText(isLoadingSuggestions),
        QStringLiteral("isLoadingMore: ") + flagText(isLoadingMore),
        QStringLiteral("currentPage: ") + QString::number(currentPage),
        QStringLiteral("hasMore: ") + flagText(hasMore),
        QStringLiteral("errorMessage: ") + orNull(errorMessage),
        QStringLiteral("suggestionsErrorMessage: ") + orNull(suggestionsErrorMessage),
        QStringLiteral("loadMoreErrorMessage: ") + orNull(loadMoreErrorMessage),
    };
    return QStringLiteral("SearchState(") + fields.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QVariant SearchState::submittedQueryForQml() const {
    return optionalTextVariant(submittedQuery);
}
QVariant SearchState::errorMessageForQml() const {
    return optionalTextVariant(errorMessage);
}
QVariant SearchState::suggestionsErrorMessageForQml() const {
    return optionalTextVariant(suggestionsErrorMessage);
}
QVariant SearchState::loadMoreErrorMessageForQml() const {
    return optionalTextVariant(loadMoreErrorMessage);
}

size_t qHash(const SearchState& state, size_t seed) {
    seed = qHashMulti(seed, state.query, static_cast<int>(state.sort), state.recentKeywords,
                      state.suggestions, state.isLoading, state.isLoadingSuggestions,
                      state.isLoadingMore, state.currentPage, state.hasMore);
    seed = qHashRange(state.results.cbegin(), state.results.cend(), seed);
    seed = hashOptional(state.submittedQuery, seed);
    seed = hashOptional(state.errorMessage, seed);
    seed = hashOptional(state.suggestionsErrorMessage, seed);
    return hashOptional(state.loadMoreErrorMessage, seed);
}

} // namespace varnette::app
