#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

class PlayerBridge;

// What the queue's content does for its rows, shown in a bottom sheet or in the desktop side
// panel "player_queue_panel". Every change goes to the player controller by the row's index
// (a queue may hold one stable id twice); the content closes its frame first where a tap
// leaves it, and only while it is still there afterwards.
class PlayerQueueContentController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Whether the content sits in the side panel (else in a sheet, which QML closes on
    // closeRequested).
    Q_PROPERTY(bool inSidePanel READ inSidePanel WRITE setInSidePanel NOTIFY inSidePanelChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY summaryChanged)

public:
    static inline const QString kPanelTag = QStringLiteral("player_queue_panel");
    static constexpr qreal kPanelWidth = 420;

    explicit PlayerQueueContentController(QObject* parent = nullptr);
    PlayerQueueContentController(PlayerBridge& bridge, QObject* parent);

    bool inSidePanel() const { return m_inSidePanel; }
    void setInSidePanel(bool inSidePanel);
    QString summary() const;

    // Closes the frame, then plays the entry at `index` from its start.
    Q_INVOKABLE void play(int index);
    // Removes the entry; closes the frame when that left the queue empty.
    Q_INVOKABLE void remove(int index);
    // Clears the queue, then closes the frame.
    Q_INVOKABLE void clear();
    // A dropped row: moves the entry once, from its old index to the one it takes.
    Q_INVOKABLE void reorder(int from, int to);
    Q_INVOKABLE void toggleMode();
    // The second line of a row's item.
    Q_INVOKABLE QString detailOf(const QVariant& item) const;

    QCoro::Task<> playAt(int index);
    QCoro::Task<> removeAt(int index);
    QCoro::Task<> clearAll();

Q_SIGNALS:
    void inSidePanelChanged();
    void summaryChanged();
    // The sheet is to close (not waited for).
    void closeRequested();

private:
    QCoro::Task<> closeFrame();

    PlayerBridge& m_bridge;
    bool m_inSidePanel = false;
};

} // namespace varnette::app
