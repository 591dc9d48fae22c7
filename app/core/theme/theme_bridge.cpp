/*
 * Turns the chosen mode and variant into the theme on screen. A model from the followed provider,
 * or a change of the system palette, goes through applyModel, which resolves the brightness and
 * then calls show for an immediate switch or use for an animated one. Both set m_target; in the
 * animated case each step blends m_from towards it into m_current. targetChanged tells that the
 * goal moved and themeChanged that the visible theme did, so dark and variantId can be ahead of
 * the colours during a run.
 */
#include "app/core/theme/theme_bridge.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_catalogue.h"
#include "app/core/theme/theme_logic.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QEvent>
#include <QGuiApplication>
#include <QJSEngine>
#include <QMetaProperty>
#include <QPointer>
#include <array>

namespace varnette::app {

namespace {

AppThemeData themeOf(const QString& variantId, bool dark) {
    return AppTheme::themeFor(variantId, dark ? Brightness::dark : Brightness::light);
}

// Starts as a copy of `to`, so a property that is not a QColor has the target's value from the
// first step.
color::ColorScheme lerpScheme(const color::ColorScheme& from, const color::ColorScheme& to,
                              double t) {
    color::ColorScheme result = to;
    // Every colour role, so a role added to the scheme is animated too.
    const QMetaObject& meta = color::ColorScheme::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        if (property.metaType() != QMetaType::fromType<QColor>()) {
            continue;
        }
        const QColor a = property.readOnGadget(&from).value<QColor>();
        const QColor b = property.readOnGadget(&to).value<QColor>();
        property.writeOnGadget(&result, lerpColor(a, b, t));
    }
    return result;
}

// Blends only the colour of each style. Whatever else a style holds jumps to the target's value on
// the first step.
AppTextTheme lerpText(const AppTextTheme& from, const AppTextTheme& to, double t) {
    // Unlike the scheme's roles, the styles are listed by hand: one left out would show its target
    // colour at once instead of fading.
    static constexpr std::array styles = {
        &AppTextTheme::displayLarge,  &AppTextTheme::displayMedium,  &AppTextTheme::displaySmall,
        &AppTextTheme::headlineLarge, &AppTextTheme::headlineMedium, &AppTextTheme::headlineSmall,
        &AppTextTheme::titleLarge,    &AppTextTheme::titleMedium,    &AppTextTheme::titleSmall,
        &AppTextTheme::bodyLarge,     &AppTextTheme::bodyMedium,     &AppTextTheme::bodySmall,
        &AppTextTheme::labelLarge,    &AppTextTheme::labelMedium,    &AppTextTheme::labelSmall};
    AppTextTheme result = to;
    for (auto style : styles) {
        (result.*style).color = lerpColor((from.*style).color, (to.*style).color, t);
    }
    return result;
}

} // namespace

QColor lerpColor(const QColor& from, const QColor& to, double t) {
    // Both ends return the given colour itself, free of float rounding, and a `t` outside 0..1
    // cannot overshoot.
    if (t <= 0) {
        return from;
    }
    if (t >= 1) {
        return to;
    }
    // For example, a channel going from 0.2 to 0.6 is 0.3 at t = 0.25.
    const auto mix = [t](float a, float b) { return a + (b - a) * static_cast<float>(t); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

AppThemeData lerpThemeData(const AppThemeData& from, const AppThemeData& to, double t) {
    // The whole target is returned, so the last step leaves m_current equal to m_target in every
    // field.
    if (t >= 1) {
        return to;
    }
    AppThemeData result = to;
    result.colorScheme = lerpScheme(from.colorScheme, to.colorScheme, t);
    // A flag cannot be blended: it is the target's even at t = 0, when the colours are still those
    // of `from`.
    result.colorScheme.dark = to.colorScheme.dark;
    result.pageBackground = lerpColor(from.pageBackground, to.pageBackground, t);
    result.appBar.backgroundColor =
        lerpColor(from.appBar.backgroundColor, to.appBar.backgroundColor, t);
    result.appBar.foregroundColor =
        lerpColor(from.appBar.foregroundColor, to.appBar.foregroundColor, t);
    result.card.color = lerpColor(from.card.color, to.card.color, t);
    result.bottomSheet.backgroundColor =
        lerpColor(from.bottomSheet.backgroundColor, to.bottomSheet.backgroundColor, t);
    result.textTheme = lerpText(from.textTheme, to.textTheme, t);
    return result;
}

ThemeBridge& ThemeBridge::instance() {
    // Parented to the application object, so it goes before Qt shuts down.
    static QPointer<ThemeBridge> bridge;
    // The QPointer turns null when the application object deletes the bridge, so a later call
    // builds a new one instead of using a dangling pointer.
    if (!bridge) {
        bridge = new ThemeBridge(QCoreApplication::instance());
    }
    return *bridge;
}

ThemeBridge* ThemeBridge::create(QQmlEngine*, QJSEngine*) {
    ThemeBridge* bridge = &instance();
    // QML takes ownership of what a singleton factory returns unless told otherwise, and would
    // delete the process instance along with the engine.
    QJSEngine::setObjectOwnership(bridge, QJSEngine::CppOwnership);
    return bridge;
}

ThemeBridge::ThemeBridge(QObject* parent)
    : QObject(parent)
    , m_variantId(kDefaultThemeVariantId) {
    // The default variant in light is only a starting point until show, use or a followed model
    // sets another. With all three themes equal, a step would change nothing.
    m_target = themeOf(m_variantId, false);
    m_current = m_target;
    m_from = m_target;
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(kThemeChangeDurationMs);
    m_animation.setEasingCurve(QEasingCurve::Linear);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { onAnimationStep(value.toDouble()); });
    // The last step may fall short of 1: the end is always the exact target.
    connect(&m_animation, &QVariantAnimation::finished, this, [this] { onAnimationStep(1.0); });
    connect(&m_animation, &QAbstractAnimation::stateChanged, this, &ThemeBridge::animatingChanged);
}

QString ThemeBridge::fontFamily() const {
    themeFontFamilies(); // registers the substitution before any text names the family
    return kThemeFontFamily;
}

bool ThemeBridge::isAnimating() const {
    return m_animation.state() == QAbstractAnimation::Running;
}

void ThemeBridge::use(const QString& variantId, bool dark) {
    const QString id =
        isKnownThemeVariantId(variantId) ? variantId : themeDefinitionOf(variantId).id;
    const AppThemeData target = themeOf(id, dark);
    // Asking again for the current target leaves a running animation alone instead of restarting
    // it.
    if (target == m_target && id == m_variantId) {
        return;
    }
    const bool targetMoves = target.isDark() != m_target.isDark() || id != m_variantId;
    // Starts from what is visible, not from the old target, so a change in the middle of a run
    // goes on without a jump.
    m_from = m_current;
    m_target = target;
    m_variantId = id;
    if (targetMoves) {
        emit targetChanged();
    }
    // start() does nothing while the animation is running, so it is stopped first to run again
    // from 0.
    m_animation.stop();
    m_animation.start();
}

void ThemeBridge::show(const QString& variantId, bool dark) {
    m_animation.stop();
    const QString id =
        isKnownThemeVariantId(variantId) ? variantId : themeDefinitionOf(variantId).id;
    const bool targetMoves = dark != m_target.isDark() || id != m_variantId;
    m_variantId = id;
    m_target = themeOf(id, dark);
    m_from = m_target;
    // Compared with the visible theme, not the old target: in the middle of a run towards this
    // same theme the target stays, yet the colours still jump and need themeChanged.
    const bool changed = !(m_current == m_target);
    m_current = m_target;
    if (targetMoves) {
        emit targetChanged();
    }
    if (changed) {
        emit themeChanged();
    }
}

void ThemeBridge::onAnimationStep(double progress) {
    const AppThemeData next = lerpThemeData(m_from, m_target, progress);
    // Steps without a visible difference stay silent, such as the one from `finished` when the
    // last value was already 1.
    if (next == m_current) {
        return;
    }
    m_current = next;
    emit themeChanged();
}

void ThemeBridge::follow(state::ProviderContainer& container) {
    // Drops the earlier subscription and its model, so only one container is followed at a time.
    unfollow();
    if (auto* app = QCoreApplication::instance()) {
        app->installEventFilter(this);
    }
    // Must be read before following, because the first model is applied at once and resolves its
    // brightness with this value.
    m_systemDark = isDarkPalette(QGuiApplication::palette());
    // The choice there is shows at once; a later change animates.
    m_theme.follow(container, themeLogicProvider,
                   [this](const std::optional<ThemeUiModel>& previous, const ThemeUiModel& next) {
                       // There is no previous value on the first call, which therefore goes to
                       // show; later calls go to use.
                       applyModel(next, previous.has_value());
                   });
}

void ThemeBridge::unfollow() {
    m_theme.reset();
    m_model.reset();
    if (auto* app = QCoreApplication::instance()) {
        app->removeEventFilter(this);
    }
}

bool ThemeBridge::eventFilter(QObject* watched, QEvent* event) {
    // A filter on the application object also sees the events of other objects, hence the check of
    // `watched`.
    if (event->type() == QEvent::ApplicationPaletteChange &&
        watched == QCoreApplication::instance()) {
        const bool systemDark = isDarkPalette(QGuiApplication::palette());
        if (systemDark != m_systemDark) {
            m_systemDark = systemDark;
            // In a fixed light or dark mode the resolved brightness stays the same, and use
            // returns early if the target is unchanged.
            if (m_model) {
                applyModel(*m_model, true);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void ThemeBridge::applyModel(const ThemeUiModel& model, bool animated) {
    m_model = model;
    const bool dark = resolveDark(model.themeMode, m_systemDark);
    if (animated) {
        use(model.themeVariantId, dark);
    } else {
        show(model.themeVariantId, dark);
    }
}

bool ThemeBridge::isDarkPalette(const QPalette& palette) {
    // HSL lightness is the mean of the largest and smallest channel: a #202020 window gives about
    // 0.13 and is dark, while exactly 0.5 counts as light.
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

bool ThemeBridge::resolveDark(ThemeMode mode, bool systemDark) {
    switch (mode) {
    case ThemeMode::light:
        return false;
    case ThemeMode::dark:
        return true;
    case ThemeMode::system:
        break;
    }
    return systemDark;
}

} // namespace varnette::app
