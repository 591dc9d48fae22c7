#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace varnette::app::testing {

// A run of the library pages for QML tests, the singleton `LibraryFixture` of
// VarnetteTest.Library: a loopback fake site (search, suggestions), the local store in a
// temporary folder, a signing session and a player over the fake playback backend, behind the
// container that the pages attach to. One per process.
//
// The fake search answers a keyword with three pages of 20 hits ("夏日单曲 <n>"), except
// "无结果" (no hit) and "坏词" (the site's failure "请求错误"); a suggestion is the typed
// text followed by "限定" and "现场版". The fake ranking lists `setRanking` entries.
class LibraryFixture : public QObject {
    Q_OBJECT
public:
    static LibraryFixture& instance();

    // Starts the run (once); the pages created afterwards attach to it.
    Q_INVOKABLE void start();
    // Every search answer waits this long first.
    Q_INVOKABLE void setSearchDelay(int milliseconds);
    // Search requests so far, and those of one page number.
    Q_INVOKABLE int searchRequests() const;
    Q_INVOKABLE int searchRequestsForPage(int page) const;
    // Stores the keyword history as the search history store does.
    Q_INVOKABLE void storeHistory(const QStringList& keywords);
    // The player's queue as titles, its source label and the index it plays.
    Q_INVOKABLE QStringList queueTitles() const;
    Q_INVOKABLE QString queueSource() const;
    Q_INVOKABLE int queueIndex() const;
    // The ranking's next answers: `count` entries after `delay` ms, or the site's failure with
    // that message when it is not empty.
    Q_INVOKABLE void setRanking(int count, int delayMilliseconds = 0,
                                const QString& failure = QString());
    Q_INVOKABLE int rankingRequests() const;
    // Notes the ranking controller that a shown page follows; then whether it is gone (its
    // last follower left), true when none was noted.
    Q_INVOKABLE void noteRankingController();
    Q_INVOKABLE bool rankingControllerGone() const;
    // A user collection of that id and name holding `count` items ("第 n 首", the newest added
    // first), written to the store and published; an existing one is replaced.
    Q_INVOKABLE void seedCollection(const QString& id, const QString& name, int count);
    // Empties the liked list.
    Q_INVOKABLE void clearLiked();
    // Recent playback of these titles, the first the newest.
    Q_INVOKABLE void seedRecent(const QStringList& titles);
    // The collection names that hold an item with that title.
    Q_INVOKABLE QStringList collectionsHolding(const QString& title) const;

private:
    LibraryFixture();
    ~LibraryFixture() override;
    struct Run;

    std::unique_ptr<Run> m_run;
};

} // namespace varnette::app::testing
