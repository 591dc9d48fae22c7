#pragma once

#include "app/feature/search/domain/search_result_item.h"

#include <QList>
#include <QString>
#include <optional>

namespace varnette::app {

// One answered page of a video search.
struct SearchPageResult {
    QList<SearchResultItem> items; // in the site's order
    int page = 1;                  // the page the site answered
    std::optional<int> totalPages;
    bool hasMore = false;

    // Every field in declared order.
    QString toString() const;

    friend bool operator==(const SearchPageResult&, const SearchPageResult&) = default;
};

size_t qHash(const SearchPageResult& result, size_t seed = 0);

} // namespace varnette::app
