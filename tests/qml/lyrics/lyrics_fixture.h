#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>

namespace varnette::app::testing {

// A real lyrics controller for QML tests, the singleton `LyricsFixture` of
// VarnetteTest.Lyrics: scripted services (a search for a keyword answers one hit of that id
// whose lyrics are the text set for it), a lyrics store in a temporary folder and a scripted
// player whose current item the tests set. Its container is the screens' container.
class LyricsFixture : public QObject {
    Q_OBJECT
public:
    static LyricsFixture& instance();

    // A PlayableItem for QML.
    Q_INVOKABLE QVariant item(const QString& title, const QString& bvid) const;
    // The player moves to the item (null for none); the controller is told as by the player.
    Q_INVOKABLE void play(const QVariant& item);
    Q_INVOKABLE void setLyrics(const QString& keyword, const QString& lyrics);
    Q_INVOKABLE void setSearchDelay(int milliseconds);
    // Lyric requests fail with this text from now on ("" to stop).
    Q_INVOKABLE void setLyricFailure(const QString& message);
    Q_INVOKABLE int searchCount() const;
    Q_INVOKABLE QString lastSearchKeyword() const;
    Q_INVOKABLE QString lastSearchSite() const;
    Q_INVOKABLE int offsetMs() const;
    Q_INVOKABLE QString stateText() const;

private:
    LyricsFixture();
    ~LyricsFixture() override;
    struct Run;
    std::unique_ptr<Run> m_run;
};

} // namespace varnette::app::testing
