#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// One row of a pop-over menu (CommonAttachMenu): a tap hands `value` to the menu's action.
struct MenuRow {
    Q_GADGET
    QML_VALUE_TYPE(menuRow)
    Q_PROPERTY(QVariant value MEMBER value CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    // A ligature name; undefined for a row without an icon.
    Q_PROPERTY(QVariant icon READ iconForQml CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    QVariant value; // invalid: undefined
    QString label;
    QString icon; // empty: none
    bool selected = false;

    QVariant iconForQml() const { return icon.isEmpty() ? QVariant() : QVariant(icon); }
    friend bool operator==(const MenuRow&, const MenuRow&) = default;
};

// The rows as a menu's `items`.
inline QVariantList menuItems(const QList<MenuRow>& rows) {
    QVariantList items;
    items.reserve(rows.size());
    for (const MenuRow& row : rows) {
        items.append(QVariant::fromValue(row));
    }
    return items;
}

} // namespace varnette::app
