#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

namespace varnette::app {

// One entry of the tray's context menu: a labelled entry with its key, or a separator.
struct TrayMenuEntry {
    QString key;
    QString label;
    bool isSeparator = false;

    static TrayMenuEntry item(QString key, QString label) {
        return {std::move(key), std::move(label), false};
    }
    static TrayMenuEntry separator() { return {{}, {}, true}; }

    friend bool operator==(const TrayMenuEntry&, const TrayMenuEntry&) = default;
};

// Registry entry "tray": the icon in the desktop's tray (status area), its tooltip and its
// context menu, which the platform pops up on a right click.
class TrayPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether the desktop has a tray to show the icon in now.
    virtual bool isAvailable() const = 0;
    // The icon's image in an encoded form (PNG); throws std::invalid_argument when it does not
    // decode. Setting the icon shows it.
    virtual void setIcon(QByteArray imageBytes) = 0;
    virtual void setToolTip(QString toolTip) = 0;
    virtual void setContextMenu(QList<TrayMenuEntry> entries) = 0;
    // Removes the icon and its menu.
    virtual void destroy() = 0;

Q_SIGNALS:
    void leftButtonPressed();
    void rightButtonPressed();
    // The key of the chosen entry.
    void menuEntryChosen(QString key);
};

} // namespace varnette::app
