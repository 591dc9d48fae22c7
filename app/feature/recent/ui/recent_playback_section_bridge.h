#pragma once

#include "app/common/screen_bridge.h"
#include "app/feature/recent/domain/recent_playback_entry.h"
#include "app/feature/recent/ui/recent_playback_tile.h"
#include "platform/state/followed.h"

#include <QList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

namespace varnette::app {

class RecentPlaybackController;

// The home page's "最近播放" as QML sees it, the element `RecentPlaybackSectionBridge`: it
// follows the recent playback while it lives, so the tiles change with every recording.
class RecentPlaybackSectionBridge : public ScreenBridge {
    Q_OBJECT
    QML_ELEMENT
    // Newest first, as RecentPlaybackTile values.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)

public:
    explicit RecentPlaybackSectionBridge(QObject* parent = nullptr);
    ~RecentPlaybackSectionBridge() override;

    QVariantList entries() const { return m_tiles; }

    // Plays that entry alone, labelled "最近播放".
    Q_INVOKABLE void playAt(int index);
    QCoro::Task<void> play(int index);

Q_SIGNALS:
    void entriesChanged();

private:
    void attached(state::ProviderContainer& container) override;
    void take(const QList<RecentPlaybackEntry>& next);

    state::Followed<RecentPlaybackController> m_recent;
    QList<RecentPlaybackEntry> m_entries;
    QVariantList m_tiles;
};

} // namespace varnette::app
