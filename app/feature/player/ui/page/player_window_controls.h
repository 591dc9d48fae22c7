#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

class WindowManagerPlugin;

// The window buttons of the desktop player page's top bar, the QML element
// `PlayerWindowControls`, over the host's window manager. `maximized` is read again on every
// maximise or restore event, also one that came from outside the page. Without a window
// manager (a test without a host) the buttons do nothing.
class PlayerWindowControls : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool maximized READ maximized NOTIFY maximizedChanged)

public:
    explicit PlayerWindowControls(QObject* parent = nullptr);

    void attach(WindowManagerPlugin* windowManager);
    void classBegin() override {}
    void componentComplete() override;

    bool maximized() const { return m_maximized; }

    Q_INVOKABLE void minimize();
    Q_INVOKABLE void toggleMaximize();
    // The lifecycle turns a close into hiding the window to the tray.
    Q_INVOKABLE void close();
    Q_INVOKABLE void startDragging();

Q_SIGNALS:
    void maximizedChanged();

private:
    void readMaximized();

    QPointer<WindowManagerPlugin> m_windowManager;
    bool m_maximized = false;
};

} // namespace varnette::app
