/*
 * Shows a tray icon with a tool tip and menu, and turns clicks and menu choices into the plug-in's
 * signals. The setters build the icon on demand through ensureIcon, but only setIcon makes it
 * visible. After destroy the next setter starts afresh.
 */
#include "linux/plugins/tray/qt_system_tray.h"

#include <QAction>
#include <QPixmap>
#include <stdexcept>

namespace varnette::host {

QtSystemTray::QtSystemTray(QObject* parent)
    : app::TrayPlugin(parent) {}

QtSystemTray::~QtSystemTray() = default;

bool QtSystemTray::isAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtSystemTray::ensureIcon() {
    if (m_icon) {
        return;
    }
    m_icon = std::make_unique<QSystemTrayIcon>();
    connect(m_icon.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Double and middle clicks match neither branch and emit nothing.
                if (reason == QSystemTrayIcon::Trigger) {
                    Q_EMIT leftButtonPressed();
                } else if (reason == QSystemTrayIcon::Context) {
                    Q_EMIT rightButtonPressed();
                }
            });
    if (m_menu) {
        m_icon->setContextMenu(m_menu.get());
    }
}

void QtSystemTray::setIcon(QByteArray imageBytes) {
    QPixmap image;
    // Throws before the icon is touched, so a bad image leaves the present one standing.
    if (!image.loadFromData(imageBytes)) {
        throw std::invalid_argument("the tray icon's image does not decode");
    }
    ensureIcon();
    m_icon->setIcon(QIcon(image));
    m_icon->show();
}

void QtSystemTray::setToolTip(QString toolTip) {
    ensureIcon();
    m_icon->setToolTip(toolTip);
}

void QtSystemTray::setContextMenu(QList<app::TrayMenuEntry> entries) {
    ensureIcon();
    auto menu = std::make_unique<QMenu>();
    for (const app::TrayMenuEntry& entry : entries) {
        if (entry.isSeparator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(entry.label);
        // The key is copied because the menu outlives the entries list.
        connect(action, &QAction::triggered, this,
                [this, key = entry.key] { Q_EMIT menuEntryChosen(key); });
    }
    // The icon doesn't own its menu: it must point to the new one before the assignment below
    // deletes the old one.
    m_icon->setContextMenu(menu.get());
    m_menu = std::move(menu);
}

void QtSystemTray::destroy() {
    if (m_icon) {
        m_icon->hide();
        m_icon.reset();
    }
    m_menu.reset();
}

} // namespace varnette::host
