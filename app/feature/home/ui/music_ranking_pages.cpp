/*
 * Works out the pager's arithmetic from plain numbers, with no state kept between calls.
 */
#include "app/feature/home/ui/music_ranking_pages.h"

#include <algorithm>

namespace varnette::app::music_ranking_pages {

int pageCount(int itemCount) {
    // Rounds up: 7 items give (7 + 5) / 6 = 2 pages.
    return itemCount <= 0 ? 0 : (itemCount + kItemsPerPage - 1) / kItemsPerPage;
}

int rowsInColumn(int itemCount, int page, int column) {
    const int first = itemIndex(page, column, 0);
    // With 8 items, page 1 starts at index 6: column 0 has 2 rows, column 1 has 8 - 9, clamped to
    // 0.
    return std::clamp(itemCount - first, 0, kItemsPerColumn);
}

int itemIndex(int page, int column, int row) {
    return kItemsPerPage * page + kItemsPerColumn * column + row;
}

int nextPage(int current, int count) {
    if (count <= 0) {
        return 0;
    }
    return current + 1 >= count ? 0 : current + 1;
}

int previousPage(int current, int count) {
    if (count <= 0) {
        return 0;
    }
    return current <= 0 ? count - 1 : current - 1;
}

} // namespace varnette::app::music_ranking_pages
