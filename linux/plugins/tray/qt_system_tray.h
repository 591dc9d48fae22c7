#pragma once

#include "app/core/host_plugins/tray_plugin.h"

#include <QMenu>
#include <QSystemTrayIcon>
#include <memory>

namespace varnette::host {

// The tray over QSystemTrayIcon: a StatusNotifierItem on D-Bus where the desktop runs a
// watcher, the XEmbed tray otherwise. The context menu is the icon's own, so the platform pops
// it up on a right click.
class QtSystemTray : public app::TrayPlugin {
public:
    explicit QtSystemTray(QObject* parent = nullptr);
    ~QtSystemTray() override;

    bool isAvailable() const override;
    void setIcon(QByteArray imageBytes) override;
    void setToolTip(QString toolTip) override;
    void setContextMenu(QList<app::TrayMenuEntry> entries) override;
    void destroy() override;

private:
    void ensureIcon();

    std::unique_ptr<QMenu> m_menu;
    // Made on first use and after destroy, so that no icon stands in the tray before it has
    // its image.
    std::unique_ptr<QSystemTrayIcon> m_icon;
};

} // namespace varnette::host
