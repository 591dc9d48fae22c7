#pragma once

#include "app/common/app_logger.h"
#include "app/feature/recent/domain/recent_playback_entry.h"
#include "platform/state/subscription.h"

#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

namespace varnette::state {
class ProviderContainer;
} // namespace varnette::state

namespace varnette::app {

// The home page's "最近播放" as QML sees it, the element `RecentPlaybackSectionBridge`: it
// follows the recent playback while it lives, so the tiles change with every recording.
class RecentPlaybackSectionBridge : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Newest first: maps of title and coverUrl.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)

public:
    explicit RecentPlaybackSectionBridge(QObject* parent = nullptr);
    ~RecentPlaybackSectionBridge() override;

    void attach(state::ProviderContainer& container);
    void classBegin() override {}
    void componentComplete() override;

    QVariantList entries() const { return m_entryMaps; }

    // Plays that entry alone, labelled "最近播放".
    Q_INVOKABLE void playAt(int index);
    QCoro::Task<void> play(int index);

Q_SIGNALS:
    void entriesChanged();

private:
    void take(const QList<RecentPlaybackEntry>& next);

    AppLogger m_logger{QStringLiteral("RecentPlaybackSection")};
    state::ProviderContainer* m_container = nullptr;
    state::Subscription m_subscription;
    QList<RecentPlaybackEntry> m_entries;
    QVariantList m_entryMaps;
};

} // namespace varnette::app
