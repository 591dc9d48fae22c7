#pragma once

#include <QString>
#include <QtGlobal>

namespace varnette::app {

struct PlayableItem;

// One entry of the site's music ranking, its display texts already formed. Title, author and
// tag are outside text: shown as plain text only.
struct MusicRankingItem {
    qint64 aid = 0;
    QString bvid;
    QString title;
    QString coverUrl;
    QString author;
    QString tagText;
    QString playCountText;
    QString durationText;

    // The video's first page (no cid yet), with the play count and duration texts.
    PlayableItem toPlayableItem() const;

    // "MusicRankingItem(aid: …, bvid: …, …)", every field in declared order.
    QString toString() const;

    friend bool operator==(const MusicRankingItem&, const MusicRankingItem&) = default;
};

size_t qHash(const MusicRankingItem& item, size_t seed = 0);

} // namespace varnette::app
