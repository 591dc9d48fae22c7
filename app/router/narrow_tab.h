#pragma once

#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace varnette::app {

// One tab of the narrow shell's bottom bar.
struct NarrowTab {
    Q_GADGET
    QML_VALUE_TYPE(narrowTab)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    // An icon as IconAndComponent takes it: a ligature name or a glyph's code point.
    Q_PROPERTY(QVariant icon MEMBER icon CONSTANT)
    Q_PROPERTY(QVariant selectedIcon MEMBER selectedIcon CONSTANT)
    // The shell branch the tab selects.
    Q_PROPERTY(int branch MEMBER branch CONSTANT)

public:
    QString label;
    QVariant icon;
    QVariant selectedIcon;
    int branch = 0;

    friend bool operator==(const NarrowTab&, const NarrowTab&) = default;
};

} // namespace varnette::app
