/*
 * Prints a scheme by walking its Qt properties, so a newly declared property shows up without a
 * change here.
 */
#include "platform/color/color_scheme.h"

#include <QMetaProperty>
#include <QStringList>

namespace varnette::color {

QString ColorScheme::toString() const {
    QStringList fields;
    const QMetaObject& meta = staticMetaObject;
    // Starting at propertyOffset lists the properties this class declares itself, in the order of
    // their declaration.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        const QVariant value = property.readOnGadget(this);
        // Colours print as #AARRGGBB, alpha first; dark prints as true or false.
        const QString text = value.typeId() == QMetaType::QColor
                                 ? value.value<QColor>().name(QColor::HexArgb)
                                 : value.toString();
        fields << QStringLiteral("%1=%2").arg(QLatin1String(property.name()), text);
    }
    return QStringLiteral("ColorScheme(%1)").arg(fields.join(QStringLiteral(", ")));
}

} // namespace varnette::color
