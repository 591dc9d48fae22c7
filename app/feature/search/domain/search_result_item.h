#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace varnette::app {

struct PlayableItem;

// One video hit of a search, with its display texts already formed. The title comes from
// the site with its keyword marks removed but is otherwise outside text: it is never
// rendered as markup.
struct SearchResultItem {
    qint64 aid = 0;
    QString bvid;
    QString title;
    QString author;
    QString coverUrl;
    QString durationText;
    QString playCountText;
    QString danmakuCountText;
    QString publishTimeText;
    QString typeName;
    std::optional<QString> description;

    // The video's first page, its cid still unknown; the player resolves it.
    PlayableItem toPlayableItem() const;

    // Every field in declared order.
    QString toString() const;

    friend bool operator==(const SearchResultItem&, const SearchResultItem&) = default;
};

size_t qHash(const SearchResultItem& item, size_t seed = 0);

} // namespace varnette::app
