#pragma once

// What a tray host reads of a StatusNotifierItem over D-Bus: its properties and its
// com.canonical.dbusmenu menu, and the click it sends to a menu entry.
#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

namespace varnette::app::testing {

class StatusNotifierItemClient {
public:
    // `service` as the item registered it with the watcher.
    explicit StatusNotifierItemClient(QString service);

    QString title() const;
    // The tool tip's title, out of its (icon name, icon pixmaps, title, text) structure.
    QString toolTipTitle() const;
    // The label of every entry of the menu's top level, with its id.
    QHash<QString, int> menuEntries() const;
    bool clickMenuEntry(int id) const;

private:
    QVariant property(const QString& name) const;
    QString menuPath() const;

    QString m_service;
};

} // namespace varnette::app::testing
