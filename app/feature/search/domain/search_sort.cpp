/*
 * Maps a sort order to three separate texts: the key sent to the site, the label shown to the user
 * and a name for readable output. Changing a label therefore leaves requests as they were.
 */
#include "app/feature/search/domain/search_sort.h"

namespace varnette::app {

QString orderKeyOf(SearchSort sort) {
    switch (sort) {
    case SearchSort::newest:
        return QStringLiteral("pubdate");
    case SearchSort::mostFavorite:
        return QStringLiteral("stow");
    case SearchSort::click:
        return QStringLiteral("click");
    // Leaves the switch for the return below, which also answers for a value outside the enum.
    // Without a default label, compilers can warn when a new order has no case here.
    case SearchSort::comprehensive:
        break;
    }
    return QStringLiteral("totalrank");
}

QString labelOf(SearchSort sort) {
    switch (sort) {
    case SearchSort::newest:
        return QStringLiteral("最新发布");
    case SearchSort::mostFavorite:
        return QStringLiteral("最多收藏");
    case SearchSort::click:
        return QStringLiteral("最多点击");
    case SearchSort::comprehensive:
        break;
    }
    return QStringLiteral("综合");
}

QString toString(SearchSort sort) {
    switch (sort) {
    case SearchSort::newest:
        return QStringLiteral("SearchSort.newest");
    case SearchSort::mostFavorite:
        return QStringLiteral("SearchSort.mostFavorite");
    case SearchSort::click:
        return QStringLiteral("SearchSort.click");
    case SearchSort::comprehensive:
        break;
    }
    return QStringLiteral("SearchSort.comprehensive");
}

} // namespace varnette::app
