#pragma once

#include "app/common/screen_bridge.h"
#include "app/feature/home/logic/music_ranking_controller.h"
#include "app/feature/home/ui/music_ranking_tile.h"
#include "platform/state/followed.h"

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

namespace varnette::app {

class MusicRankingController;

// The home page's ranking section as QML sees it, the element `MusicRankingBridge`. It
// follows the ranking controller while it lives (the first follower starts the load); which
// view shows ("loading", "error", "empty", "pager") is decided here, and so is the pager's
// layout: pages of six in two columns of three.
class MusicRankingBridge : public ScreenBridge {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString view READ view NOTIFY viewChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY viewChanged)
    // The filtered ranking as MusicRankingTile values, in order.
    Q_PROPERTY(QVariantList items READ items NOTIFY itemsChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY itemsChanged)
    // True while a pull-down's refresh runs.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)

public:
    explicit MusicRankingBridge(QObject* parent = nullptr);
    ~MusicRankingBridge() override;

    QString view() const;
    QString errorMessage() const { return m_state.errorMessage(); }
    QVariantList items() const { return m_tiles; }
    int pageCount() const;
    bool refreshing() const { return m_refreshing; }

    // The pager's layout and its arrows.
    Q_INVOKABLE int rowsInColumn(int page, int column) const;
    Q_INVOKABLE static int itemIndex(int page, int column, int row);
    Q_INVOKABLE int nextPage(int current) const;
    Q_INVOKABLE int previousPage(int current) const;

    // Reloads the ranking (not the recent playback).
    Q_INVOKABLE void refresh();
    // Plays the whole ranking from `index`, labelled "近期音乐榜"; the page stays.
    Q_INVOKABLE void playAt(int index);

    QCoro::Task<void> refreshRanking();
    QCoro::Task<void> play(int index);

Q_SIGNALS:
    void viewChanged();
    void itemsChanged();
    void refreshingChanged();

private:
    void attached(state::ProviderContainer& container) override;
    void take(const MusicRankingState& next);

    state::Followed<MusicRankingController> m_ranking;
    MusicRankingState m_state;
    QList<MusicRankingItem> m_items;
    QVariantList m_tiles;
    bool m_refreshing = false;
};

} // namespace varnette::app
