#pragma once

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// One action of the hot-key page: its texts and the keys bound to it.
struct HotkeyRow {
    Q_GADGET
    QML_VALUE_TYPE(hotkeyRow)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    // False while no key is bound.
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)
    // The key caps in order, e.g. "Ctrl", "Shift", "N".
    Q_PROPERTY(QStringList keys MEMBER keys CONSTANT)

public:
    QString title;
    QString subtitle;
    bool enabled = false;
    QStringList keys;

    friend bool operator==(const HotkeyRow&, const HotkeyRow&) = default;
};

} // namespace varnette::app
