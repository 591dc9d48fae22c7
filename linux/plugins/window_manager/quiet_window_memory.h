#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <functional>

namespace varnette::host {

// Hands back what the screens a user has left still hold: once the window has had no input for
// a quiet spell (the pages, panels and pop-overs that input closed are gone by then), a quiet
// spell after it is shown (the start-up's own frees), and when it is hidden. Never while the
// window just plays: a progress step asks for nothing.
class QuietWindowMemory : public QObject {
public:
    // `release` runs at most once per quiet spell.
    QuietWindowMemory(QWindow* window, std::chrono::milliseconds quiet,
                      std::function<void()> release);
    ~QuietWindowMemory() override;

    // The scene graph's cached pipelines, shader programs and the like of a Qt Quick window,
    // then, once its render thread has dropped them, the heap's free pages.
    static void releaseQuickWindow(QWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWindow> m_window;
    QTimer m_quiet;
    std::function<void()> m_release;
};

} // namespace varnette::host
