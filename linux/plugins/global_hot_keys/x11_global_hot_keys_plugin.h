#pragma once

#include "app/core/host_plugins/global_hot_keys_plugin.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace varnette::host {

// Global hot keys on X11: each hot key is a passive key grab on the root window, over a
// connection of the plug-in's own so that no window of the application is needed. Every
// combination is grabbed with NumLock and CapsLock on and off as well, since X matches a
// grab's modifiers exactly. A combination another client holds is refused (BadAccess) and
// reported as such.
//
// A Wayland session has no global key grabs (XWayland sees keys only while one of its own
// windows has the focus), so there the plug-in is unavailable, as it is without an X display.
class X11GlobalHotKeysPlugin : public app::GlobalHotKeysPlugin {
public:
    // For the application's display: Qt's platform name and $DISPLAY.
    explicit X11GlobalHotKeysPlugin(QObject* parent = nullptr);
    X11GlobalHotKeysPlugin(const QString& platformName, const QByteArray& displayName,
                           QObject* parent = nullptr);
    ~X11GlobalHotKeysPlugin() override;

    bool available() const override;
    QCoro::Task<void> registerHotKey(app::HotKey hotKey) override;
    QCoro::Task<void> unregisterHotKey(app::HotKey hotKey) override;
    QCoro::Task<void> unregisterAll() override;

private:
    struct X11;
    void registerNow(const app::HotKey& hotKey);
    void readEvents();
    void readEventsSoon();

    std::unique_ptr<X11> m_x;
    // Empty while hot keys are available.
    QString m_unavailableReason;
};

} // namespace varnette::host
