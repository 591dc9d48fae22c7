#pragma once

#include "app/core/host_plugins/window_manager_plugin.h"
#include "linux/plugins/window_manager/quiet_window_memory.h"

#include <QPointer>
#include <QWindow>
#include <memory>
#include <optional>

namespace varnette::host {

// The main window over Qt: the QQuickWindow that the application's QML creates. Sizes and
// places are in device-independent (logical) pixels. The hidden title bar is a frameless
// window whose own title bar drags it with startSystemMove.
class QuickWindowManager : public app::WindowManagerPlugin {
public:
    explicit QuickWindowManager(QObject* parent = nullptr);
    ~QuickWindowManager() override;

    void attachWindow(QWindow* window) override;
    void waitUntilReadyToShow(app::WindowShowOptions options,
                              std::function<void()> whenReady) override;

    void show() override;
    void hide() override;
    void focus() override;
    bool isVisible() const override;
    bool isMinimized() const override;
    bool isMaximized() const override;
    void minimize() override;
    void restore() override;
    void maximize() override;
    void unmaximize() override;

    QPointF position() const override;
    QSizeF size() const override;
    void setPosition(QPointF position) override;
    void setSize(QSizeF size) override;
    void center() override;

    void setPreventClose(bool prevent) override;
    void close() override;
    void startDragging() override;
    void destroy() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct PendingShow {
        app::WindowShowOptions options;
        std::function<void()> whenReady;
    };

    void prepare(const app::WindowShowOptions& options);
    void onStatesChanged(Qt::WindowStates states);

    QPointer<QWindow> m_window;
    std::optional<PendingShow> m_pendingShow;
    Qt::WindowStates m_states;
    bool m_preventClose = false;
    bool m_gone = false;
    std::unique_ptr<QuietWindowMemory> m_quietMemory;
};

} // namespace varnette::host
