#pragma once

#include <QColor>
#include <QObject>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace varnette::app {

enum class PlayerBackdropVariant { mobile, desktop };
// "PlayerBackdropVariant.mobile" or "PlayerBackdropVariant.desktop".
QString toString(PlayerBackdropVariant variant);

// The four colours of the player pages' backdrop: the vertical gradient's stops and the glow.
struct BackdropColors {
    QColor top;
    QColor middle;
    QColor bottom;
    QColor glow;

    // From the accent's hue: saturation kept within 0.18 and a limit per colour, a fixed
    // lightness per colour and theme brightness, then (but for the glow) a share of the
    // surface colour mixed in.
    static BackdropColors from(const QColor& base, bool dark, const QColor& surface);
    static BackdropColors lerp(const BackdropColors& a, const BackdropColors& b, double t);
    friend bool operator==(const BackdropColors&, const BackdropColors&) = default;
};

// The glow's placement per variant: alignment (-1..1), size factors of the page, opacity.
struct BackdropGlowGeometry {
    double alignX = 0;
    double alignY = 0;
    double widthFactor = 0;
    double heightFactor = 0;
    double opacity = 0;
};
BackdropGlowGeometry backdropGlowOf(PlayerBackdropVariant variant);

// The QML singleton `PlayerBackdropRules`: the colours and the glow for the backdrop.
class PlayerBackdropRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static PlayerBackdropRules* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    // {top, middle, bottom, glow} from the accent colour (undefined or null: the primary).
    Q_INVOKABLE QVariantMap colors(const QVariant& accent, const QColor& primary, bool dark,
                                   const QColor& surface) const;
    // {alignX, alignY, widthFactor, heightFactor, opacity}; desktop when `desktop` is set.
    Q_INVOKABLE QVariantMap glow(bool desktop) const;

private:
    explicit PlayerBackdropRules(QObject* parent = nullptr)
        : QObject(parent) {}
};

} // namespace varnette::app
