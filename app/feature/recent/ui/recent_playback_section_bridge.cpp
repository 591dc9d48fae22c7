/*
 * Turns the recent playback list into tiles for QML and plays the one that is chosen. Attaching
 * starts the following, each new list passes through take(), and a tap comes back as an index into
 * the same list. m_entries and m_tiles are replaced together, so a tile's index always finds its
 * own entry.
 */
#include "app/feature/recent/ui/recent_playback_section_bridge.h"

#include "app/feature/player/domain/playable_item.h"
#include "app/feature/player/ui/player_util.h"
#include "app/feature/recent/logic/recent_playback_controller.h"
#include "platform/async/spawn.h"
#include "platform/state/provider_container.h"

namespace varnette::app {

RecentPlaybackSectionBridge::RecentPlaybackSectionBridge(QObject* parent)
    : ScreenBridge(QStringLiteral("RecentPlaybackSection"), QStringLiteral("the recent playback"),
                   parent) {}

RecentPlaybackSectionBridge::~RecentPlaybackSectionBridge() = default;

void RecentPlaybackSectionBridge::attached(state::ProviderContainer& container) {
    m_recent.follow(container, recentPlaybackControllerProvider,
                    [this](const std::optional<QList<RecentPlaybackEntry>>&,
                           const QList<RecentPlaybackEntry>& next) { take(next); });
}

void RecentPlaybackSectionBridge::take(const QList<RecentPlaybackEntry>& next) {
    // An equal list emits nothing, so QML does not rebuild its tiles. Entries compare by all
    // fields, so replaying an item counts as a change through its new time.
    if (next == m_entries) {
        return;
    }
    m_entries = next;
    m_tiles.clear();
    for (const RecentPlaybackEntry& entry : m_entries) {
        m_tiles.append(QVariant::fromValue(RecentPlaybackTile{entry.title, entry.coverUrl}));
    }
    Q_EMIT entriesChanged();
}

void RecentPlaybackSectionBridge::playAt(int index) {
    // QML cannot await the task, so it is spawned under a label.
    async::spawn(play(index), QStringLiteral("recent playback play"));
}

QCoro::Task<void> RecentPlaybackSectionBridge::play(int index) {
    // Checked before at(), which requires an index in range: with three entries, 0 to 2 pass,
    // while -1 and 3 end without playing.
    if (!container() || index < 0 || index >= m_entries.size()) {
        co_return;
    }
    co_await PlayerUtil::playItemAndOpenPlayer(*container(), m_entries.at(index).toPlayableItem(),
                                               QStringLiteral("最近播放"));
}

} // namespace varnette::app
