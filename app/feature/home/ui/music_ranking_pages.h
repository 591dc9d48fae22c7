#pragma once

namespace varnette::app::music_ranking_pages {

// The ranking pager's layout: pages of six items, each page two columns of three, in list
// order. The item in `row` of `column` on `page` is list index 6·page + 3·column + row.
inline constexpr int kItemsPerPage = 6;
inline constexpr int kItemsPerColumn = 3;

int pageCount(int itemCount);
// Items in that column of that page (0 when the column is empty).
int rowsInColumn(int itemCount, int page, int column);
int itemIndex(int page, int column, int row);
// The page after or before `current`, wrapping around at both ends.
int nextPage(int current, int count);
int previousPage(int current, int count);

} // namespace varnette::app::music_ranking_pages
