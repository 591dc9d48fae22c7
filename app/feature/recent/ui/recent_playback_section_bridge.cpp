#include "app/feature/recent/ui/recent_playback_section_bridge.h"

#include "app/common/screen_container.h"
#include "app/feature/player/ui/player_util.h"
#include "app/feature/recent/logic/recent_playback_controller.h"
#include "platform/async/spawn.h"
#include "platform/state/provider_container.h"

#include <QVariantMap>

namespace varnette::app {

RecentPlaybackSectionBridge::RecentPlaybackSectionBridge(QObject* parent)
    : QObject(parent) {}

RecentPlaybackSectionBridge::~RecentPlaybackSectionBridge() = default;

void RecentPlaybackSectionBridge::componentComplete() {
    if (state::ProviderContainer* container = ScreenContainer::current()) {
        attach(*container);
    } else {
        m_logger.i(QStringLiteral("No state container to attach the recent playback to"));
    }
}

void RecentPlaybackSectionBridge::attach(state::ProviderContainer& container) {
    m_container = &container;
    m_subscription =
        container.listen(recentPlaybackControllerProvider,
                         [this](const std::optional<QList<RecentPlaybackEntry>>&,
                                const QList<RecentPlaybackEntry>& next) { take(next); },
                         {.fireImmediately = true});
}

void RecentPlaybackSectionBridge::take(const QList<RecentPlaybackEntry>& next) {
    if (next == m_entries) {
        return;
    }
    m_entries = next;
    m_entryMaps.clear();
    for (const RecentPlaybackEntry& entry : m_entries) {
        m_entryMaps.append(QVariantMap{{QStringLiteral("title"), entry.title},
                                       {QStringLiteral("coverUrl"), entry.coverUrl}});
    }
    Q_EMIT entriesChanged();
}

void RecentPlaybackSectionBridge::playAt(int index) {
    async::spawn(play(index), QStringLiteral("recent playback play"));
}

QCoro::Task<void> RecentPlaybackSectionBridge::play(int index) {
    if (!m_container || index < 0 || index >= m_entries.size()) {
        co_return;
    }
    co_await PlayerUtil::playItemAndOpenPlayer(*m_container, m_entries.at(index).toPlayableItem(),
                                               QStringLiteral("最近播放"));
}

} // namespace varnette::app
