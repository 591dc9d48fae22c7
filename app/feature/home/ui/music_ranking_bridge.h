#pragma once

#include "app/common/app_logger.h"
#include "app/feature/home/logic/music_ranking_controller.h"
#include "platform/state/subscription.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

namespace varnette::state {
class ProviderContainer;
} // namespace varnette::state

namespace varnette::app {

// The home page's ranking section as QML sees it, the element `MusicRankingBridge`. It
// follows the ranking controller while it lives (the first follower starts the load); which
// view shows ("loading", "error", "empty", "pager") is decided here, and so is the pager's
// layout: pages of six in two columns of three.
class MusicRankingBridge : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString view READ view NOTIFY viewChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY viewChanged)
    // The filtered ranking: maps of title, author, coverUrl and tagText, in order.
    Q_PROPERTY(QVariantList items READ items NOTIFY itemsChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY itemsChanged)
    // True while a pull-down's refresh runs.
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)

public:
    explicit MusicRankingBridge(QObject* parent = nullptr);
    ~MusicRankingBridge() override;

    void attach(state::ProviderContainer& container);
    void classBegin() override {}
    void componentComplete() override;

    QString view() const;
    QString errorMessage() const { return m_state.errorMessage(); }
    QVariantList items() const { return m_itemMaps; }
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
    void take(const MusicRankingState& next);

    AppLogger m_logger{QStringLiteral("MusicRankingSection")};
    state::ProviderContainer* m_container = nullptr;
    state::Subscription m_subscription;
    MusicRankingState m_state;
    QList<MusicRankingItem> m_items;
    QVariantList m_itemMaps;
    bool m_refreshing = false;
};

} // namespace varnette::app
