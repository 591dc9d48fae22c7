/*
 * Holds the colours of one light or dark scheme and declares the function that derives them from a
 * seed. Each field is exposed by a property of the same name, which is how QML reaches it and how
 * toString finds it. The finished scheme keeps no link to its seed, so changing one field
 * recomputes no other.
 */
#pragma once

#include <QColor>
#include <QMetaType>
#include <QRgb>
#include <QString>

namespace varnette::color {

// The colour roles of a Material 3 scheme, as the toolkit's ColorScheme carries them;
// background, onBackground and surfaceVariant are the older names, kept with the values
// the toolkit gives them. A plain value: copy it and change a field to override a role.
struct ColorScheme {
    // Q_GADGET gives the struct a meta-object without a QObject base, which is what keeps it
    // copyable. Gadget properties have no change signals, so a changed role reaches bindings by
    // replacing the whole scheme. A new role needs a property, a field and a line in fromSeed:
    // toString goes by the properties but operator== by the fields, so a field without a property
    // would be compared and not printed.
    Q_GADGET
    Q_PROPERTY(bool dark MEMBER dark)
    Q_PROPERTY(QColor primary MEMBER primary)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary)
    Q_PROPERTY(QColor primaryContainer MEMBER primaryContainer)
    Q_PROPERTY(QColor onPrimaryContainer MEMBER onPrimaryContainer)
    Q_PROPERTY(QColor primaryFixed MEMBER primaryFixed)
    Q_PROPERTY(QColor primaryFixedDim MEMBER primaryFixedDim)
    Q_PROPERTY(QColor onPrimaryFixed MEMBER onPrimaryFixed)
    Q_PROPERTY(QColor onPrimaryFixedVariant MEMBER onPrimaryFixedVariant)

    Q_PROPERTY(QColor secondary MEMBER secondary)
    Q_PROPERTY(QColor onSecondary MEMBER onSecondary)
    Q_PROPERTY(QColor secondaryContainer MEMBER secondaryContainer)
    Q_PROPERTY(QColor onSecondaryContainer MEMBER onSecondaryContainer)
    Q_PROPERTY(QColor secondaryFixed MEMBER secondaryFixed)
    Q_PROPERTY(QColor secondaryFixedDim MEMBER secondaryFixedDim)
    Q_PROPERTY(QColor onSecondaryFixed MEMBER onSecondaryFixed)
    Q_PROPERTY(QColor onSecondaryFixedVariant MEMBER onSecondaryFixedVariant)

    Q_PROPERTY(QColor tertiary MEMBER tertiary)
    Q_PROPERTY(QColor onTertiary MEMBER onTertiary)
    Q_PROPERTY(QColor tertiaryContainer MEMBER tertiaryContainer)
    Q_PROPERTY(QColor onTertiaryContainer MEMBER onTertiaryContainer)
    Q_PROPERTY(QColor tertiaryFixed MEMBER tertiaryFixed)
    Q_PROPERTY(QColor tertiaryFixedDim MEMBER tertiaryFixedDim)
    Q_PROPERTY(QColor onTertiaryFixed MEMBER onTertiaryFixed)
    Q_PROPERTY(QColor onTertiaryFixedVariant MEMBER onTertiaryFixedVariant)

    Q_PROPERTY(QColor error MEMBER error)
    Q_PROPERTY(QColor onError MEMBER onError)
    Q_PROPERTY(QColor errorContainer MEMBER errorContainer)
    Q_PROPERTY(QColor onErrorContainer MEMBER onErrorContainer)

    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor onSurface MEMBER onSurface)
    Q_PROPERTY(QColor surfaceDim MEMBER surfaceDim)
    Q_PROPERTY(QColor surfaceBright MEMBER surfaceBright)
    Q_PROPERTY(QColor surfaceContainerLowest MEMBER surfaceContainerLowest)
    Q_PROPERTY(QColor surfaceContainerLow MEMBER surfaceContainerLow)
    Q_PROPERTY(QColor surfaceContainer MEMBER surfaceContainer)
    Q_PROPERTY(QColor surfaceContainerHigh MEMBER surfaceContainerHigh)
    Q_PROPERTY(QColor surfaceContainerHighest MEMBER surfaceContainerHighest)
    Q_PROPERTY(QColor onSurfaceVariant MEMBER onSurfaceVariant)

    Q_PROPERTY(QColor outline MEMBER outline)
    Q_PROPERTY(QColor outlineVariant MEMBER outlineVariant)
    Q_PROPERTY(QColor shadow MEMBER shadow)
    Q_PROPERTY(QColor scrim MEMBER scrim)
    Q_PROPERTY(QColor inverseSurface MEMBER inverseSurface)
    Q_PROPERTY(QColor onInverseSurface MEMBER onInverseSurface)
    Q_PROPERTY(QColor inversePrimary MEMBER inversePrimary)
    Q_PROPERTY(QColor surfaceTint MEMBER surfaceTint)

    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor onBackground MEMBER onBackground)
    Q_PROPERTY(QColor surfaceVariant MEMBER surfaceVariant)

public:
    // Q_GADGET leaves the access private, hence the public label above. The flag only records
    // which tones were chosen; flipping it changes no colour.
    bool dark = false;

    // A default-constructed QColor is invalid, so the roles hold no usable colour until fromSeed
    // or the caller sets them.
    QColor primary;
    QColor onPrimary;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    // The fixed roles get the same tones in light and dark, unlike the accent and container roles
    // above.
    QColor primaryFixed;
    QColor primaryFixedDim;
    QColor onPrimaryFixed;
    QColor onPrimaryFixedVariant;

    QColor secondary;
    QColor onSecondary;
    QColor secondaryContainer;
    QColor onSecondaryContainer;
    QColor secondaryFixed;
    QColor secondaryFixedDim;
    QColor onSecondaryFixed;
    QColor onSecondaryFixedVariant;

    QColor tertiary;
    QColor onTertiary;
    QColor tertiaryContainer;
    QColor onTertiaryContainer;
    QColor tertiaryFixed;
    QColor tertiaryFixedDim;
    QColor onTertiaryFixed;
    QColor onTertiaryFixedVariant;

    // The error group has no fixed roles, unlike the three accents.
    QColor error;
    QColor onError;
    QColor errorContainer;
    QColor onErrorContainer;

    QColor surface;
    QColor onSurface;
    QColor surfaceDim;
    QColor surfaceBright;
    // From lowest to highest the containers move away from the extreme: tones 100 down to 90 in
    // light, 4 up to 22 in dark.
    QColor surfaceContainerLowest;
    QColor surfaceContainerLow;
    QColor surfaceContainer;
    QColor surfaceContainerHigh;
    QColor surfaceContainerHighest;
    QColor onSurfaceVariant;

    QColor outline;
    QColor outlineVariant;
    QColor shadow;
    QColor scrim;
    // The inverse roles take a dark surface in a light scheme and a light one in a dark scheme;
    // inversePrimary has the tone that primary has in the opposite scheme.
    QColor inverseSurface;
    QColor onInverseSurface;
    QColor inversePrimary;
    // Starts equal to primary but is stored separately, so overriding primary leaves it behind.
    QColor surfaceTint;

    // These two start equal to surface and onSurface; an override of those must be repeated here
    // to keep them the same.
    QColor background;
    QColor onBackground;
    QColor surfaceVariant;

    QString toString() const;
    // Compares every field, dark included. QColor equality also looks at the colour model, so the
    // same shade stored as HSV and as RGB counts as different.
    bool operator==(const ColorScheme&) const = default;
};

// The tonal-spot scheme of the seed at standard contrast, light or dark.
ColorScheme fromSeed(QRgb seed, bool dark);

} // namespace varnette::color
