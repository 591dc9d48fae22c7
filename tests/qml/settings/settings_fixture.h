#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

namespace varnette::app::testing {

// The settings pages over a real state container for QML tests, the singleton
// `SettingsFixture` of VarnetteTest.Settings: "prefs" in a temporary store, a hot-key service
// that takes every combination unless told to refuse the page's trial of one (the real X11 one
// with VARNETTE_TEST_X11_HOT_KEYS set), application version 1.2.9, a loopback release feed and
// the three file caches in the temporary folder, empty favourites and the WebDAV password in
// memory. Keys are sent to the X display with xdotool.
class SettingsFixture : public QObject {
    Q_OBJECT
public:
    SettingsFixture();
    ~SettingsFixture() override;

    // The stored binding of an action as "keyCode modifiers… enabled".
    Q_INVOKABLE QString storedBinding(int action) const;
    // From now on the hot-key service refuses the page's trial registration.
    Q_INVOKABLE void refuseTrials();
    // Runs `xdotool key <combination>` and waits for it; false when it failed.
    Q_INVOKABLE bool sendKeys(const QString& combination) const;
    Q_INVOKABLE QString screenshotPath(const QString& name) const;

    // The release feed's next answers: `json` with `status`.
    Q_INVOKABLE void serveRelease(const QString& json, int status = 200);
    Q_INVOKABLE int releaseRequests() const;
    // Counts the release requests once a precise timer of `ms` started now runs out (-1 until
    // then). The timers of one thread run out in order, so the count tells what was asked
    // before a longer delay of the program's that starts later.
    Q_INVOKABLE void countReleaseRequestsAfter(int ms);
    Q_INVOKABLE int releaseRequestsCounted() const;
    Q_INVOKABLE QString dismissedTag() const;
    // The WebDAV address as "prefs" holds it.
    Q_INVOKABLE QString storedWebDavAddress() const;
    Q_INVOKABLE void setDismissedTag(const QString& tag);

    // Puts files of these sizes into the image, audio and lyrics caches.
    Q_INVOKABLE bool fillCaches(int imageBytes, int audioBytes, int lyricsBytes);

    // A second X client grabs `keysym` (an X keysym name, e.g. "j") with exactly Control and
    // Alt, as many programs do, lock keys not covered. False when the grab failed.
    Q_INVOKABLE bool holdControlAlt(const QString& keysym);
    Q_INVOKABLE void releaseHeld();
    // Presses NumLock until the display shows it `on`.
    Q_INVOKABLE bool setNumLock(bool on);

private:
    struct Run;
    std::unique_ptr<Run> m_run;
};

} // namespace varnette::app::testing
