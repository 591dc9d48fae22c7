#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <memory>

namespace varnette::app::testing {

// A real player for QML tests, the singleton `PlayerFixture` of VarnetteTest.Player: a
// controller over the fake playback backend and a local store in a temporary folder, which
// the `Player` bridge follows. One per process, as the bridge is.
class PlayerFixture : public QObject {
    Q_OBJECT
public:
    static PlayerFixture& instance();

    // Sets the queue to `entries` (maps of title, author, durationText and, optionally,
    // parts: page titles the entry's video lists, and cover: "warm" or "cool", a picture made
    // here whose accent colour the real extractor takes) and plays `current`; returns once the
    // queue is in place.
    Q_INVOKABLE void setQueue(const QVariantList& entries, int current);
    // A queue of `count` numbered entries, playing `current`.
    Q_INVOKABLE void setNumberedQueue(int count, int current);
    // The controller's queue, as the rows' titles.
    Q_INVOKABLE QStringList queueTitles() const;
    // Titles of the entries given to the engine, in order.
    Q_INVOKABLE QStringList playedTitles() const;
    // Lets the screens' bridges attach to the fixture's container (the player pages').
    Q_INVOKABLE void attachScreens();
    // The engine reports the playing position.
    Q_INVOKABLE void reportPosition(double milliseconds);
    // Empties the player.
    Q_INVOKABLE void clearQueue();
    // A PlayableItem for a route's extra: an item that is not in the queue.
    Q_INVOKABLE QVariant playableItem(const QString& title) const;
    // Answers the image cache's addresses of `item`'s engine never: every cover stays loading.
    Q_INVOKABLE void holdCovers(QObject* item);

private:
    PlayerFixture();
    ~PlayerFixture() override;
    struct Run;
    void start();
    // Runs the event loop until queued calls reached the controller and no load is under way.
    void settle();

    std::unique_ptr<Run> m_run;
};

} // namespace varnette::app::testing
