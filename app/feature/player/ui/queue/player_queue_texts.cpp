/*
 * Builds the texts shown with the play queue: the mode's label, the summary that embeds it and a
 * row's detail line.
 */
#include "app/feature/player/ui/queue/player_queue_texts.h"

#include "app/feature/player/domain/playable_item.h"

namespace varnette::app {

QString queueModeLabel(PlayerQueueMode mode) {
    switch (mode) {
    case PlayerQueueMode::sequence:
        return QStringLiteral("列表循环");
    case PlayerQueueMode::singleRepeat:
        return QStringLiteral("单曲循环");
    case PlayerQueueMode::shuffle:
        return QStringLiteral("随机播放");
    }
    // Reached by a value that matches no case, which a cast from a number can give; the summary
    // then ends after its separator.
    return {};
}

QString queueSummaryText(int count, PlayerQueueMode mode) {
    return QString::number(count) + QStringLiteral(" 项 · ") + queueModeLabel(mode);
}

QString queueRowDetail(const PlayableItem& item) {
    // Trimmed before the test, so a title of spaces counts as missing. Page 2 with " Live " gives
    // "P2 · Live".
    const QString pageTitle = item.pageTitle.value_or(QString()).trimmed();
    if (pageTitle.isEmpty()) {
        return item.author;
    }
    return QStringLiteral("P") + QString::number(item.page.value_or(1)) + QStringLiteral(" · ") +
           pageTitle;
}

} // namespace varnette::app
