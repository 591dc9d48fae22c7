#pragma once

#include <QString>
#include <array>

namespace varnette::app {

// The order of the video search's hits.
enum class SearchSort { comprehensive, newest, mostFavorite, click };

// Every value, in the order the search page offers them.
inline constexpr std::array kSearchSorts{SearchSort::comprehensive, SearchSort::newest,
                                         SearchSort::mostFavorite, SearchSort::click};

// The site's "order" value: "totalrank", "pubdate", "stow", "click".
QString orderKeyOf(SearchSort sort);
// "综合", "最新发布", "最多收藏", "最多点击".
QString labelOf(SearchSort sort);
// "SearchSort." and the value's name.
QString toString(SearchSort sort);

} // namespace varnette::app
