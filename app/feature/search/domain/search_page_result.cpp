/*
 * Gives a result page its readable text and its hash, both built from those of its items.
 */
#include "app/feature/search/domain/search_page_result.h"

#include "app/common/record_support.h"

#include <QHashFunctions>
#include <QStringList>

namespace varnette::app {

QString SearchPageResult::toString() const {
    QStringList texts;
    texts.reserve(items.size());
    for (const SearchResultItem& item : items) {
        texts.append(item.toString());
    }
    return QStringLiteral("SearchPageResult(items: [%1], page: %2, totalPages: %3, hasMore: %4)")
        .arg(texts.join(QStringLiteral(", ")))
        .arg(page)
        .arg(orNull(totalPages), hasMore ? QStringLiteral("true") : QStringLiteral("false"));
}

// Covers the same four fields as the defaulted equality, so equal pages hash alike. The range hash
// depends on order, as comparing the lists does.
size_t qHash(const SearchPageResult& result, size_t seed) {
    seed = qHashRange(result.items.cbegin(), result.items.cend(), seed);
    seed = qHashMulti(seed, result.page, result.hasMore);
    return hashOptional(result.totalPages, seed);
}

} // namespace varnette::app
