#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

class QWindow;

namespace varnette::app {

// What the window is given before it is first shown.
struct WindowShowOptions {
    QSizeF size;
    bool center = false;
    QSizeF minimumSize;
    QColor backgroundColor;
    bool skipTaskbar = false;
    // The system's title bar is hidden; the window draws its own buttons.
    bool titleBarHidden = true;

    // "WindowShowOptions(size: 1050x700, center: true, …)"
    QString toString() const;

    friend bool operator==(const WindowShowOptions&, const WindowShowOptions&) = default;
};

// Registry entry "window_manager": the main window, in logical pixels. The application hands
// its window over once it is created (`attachWindow`); calls before that do nothing and
// queries answer as for a hidden window at the origin.
class WindowManagerPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void attachWindow(QWindow* window) = 0;

    // Runs `whenReady` once the window is attached, after it has left full screen, been
    // unmaximised and restored, and taken the options; at once when it is attached already.
    virtual void waitUntilReadyToShow(WindowShowOptions options,
                                      std::function<void()> whenReady) = 0;

    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void focus() = 0;
    // Shown and not minimised: a minimised window counts as not visible, so a show/hide toggle
    // brings it back instead of hiding it.
    virtual bool isVisible() const = 0;
    virtual bool isMinimized() const = 0;
    virtual bool isMaximized() const = 0;
    virtual void minimize() = 0;
    virtual void restore() = 0;
    virtual void maximize() = 0;
    virtual void unmaximize() = 0;

    // The normal frame's top-left corner and size.
    virtual QPointF position() const = 0;
    virtual QSizeF size() const = 0;
    virtual void setPosition(QPointF position) = 0;
    virtual void setSize(QSizeF size) = 0;
    // Centres the window on the primary screen's available area.
    virtual void center() = 0;

    // When set, the close button (and `close`) no longer closes the window but emits
    // closeRequested.
    virtual void setPreventClose(bool prevent) = 0;
    // What the window's own close button does.
    virtual void close() = 0;
    // The drag of the window's own title bar: the system moves the window with the pointer.
    virtual void startDragging() = 0;
    // Closes the window for good; the host ends the program once it is gone.
    virtual void destroy() = 0;

Q_SIGNALS:
    void moved();
    void resized();
    void maximized();
    void unmaximized();
    void minimized();
    void restored();
    void closeRequested();
    // The window is gone for good (`destroy`).
    void windowGone();
};

} // namespace varnette::app
