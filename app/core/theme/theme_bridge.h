#pragma once

#include "app/core/theme/app_text_theme.h"
#include "app/core/theme/app_theme_data.h"
#include "app/core/theme/theme_ui_model.h"
#include "platform/color/color_scheme.h"
#include "platform/state/followed.h"
#include "platform/state/provider_container.h"

#include <QObject>
#include <QPalette>
#include <QString>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace varnette::app {

class ThemeLogic;

// How long a change of theme takes on screen, linearly.
inline constexpr int kThemeChangeDurationMs = 200;

// The theme that QML binds as the singleton `Theme`: the current colour scheme, text styles
// and whole theme data. A change of variant or brightness is animated: the colours run
// linearly from what is on screen to the target, and end exactly on the target.
class ThemeBridge : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
    // The target's brightness: it flips at once, the colours follow over the animation.
    Q_PROPERTY(bool dark READ dark NOTIFY targetChanged)
    Q_PROPERTY(varnette::color::ColorScheme scheme READ scheme NOTIFY themeChanged)
    Q_PROPERTY(varnette::app::AppTextTheme text READ text NOTIFY themeChanged)
    Q_PROPERTY(varnette::app::AppThemeData data READ data NOTIFY themeChanged)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(QString variantId READ variantId NOTIFY targetChanged)
    // While the colours run towards the target (screenshots and tests wait for its end).
    Q_PROPERTY(bool animating READ isAnimating NOTIFY animatingChanged)

public:
    // The one instance of the process, owned by the application object.
    static ThemeBridge& instance();
    // QML's factory: always the process instance, never owned by an engine.
    static ThemeBridge* create(QQmlEngine* qmlEngine, QJSEngine* jsEngine);

    bool dark() const { return m_target.isDark(); }
    const color::ColorScheme& scheme() const { return m_current.colorScheme; }
    const AppTextTheme& text() const { return m_current.textTheme; }
    const AppThemeData& data() const { return m_current; }
    // The target theme, what the screen shows once the animation has ended.
    const AppThemeData& target() const { return m_target; }
    QString fontFamily() const;
    QString variantId() const { return m_variantId; }
    bool isAnimating() const;

    // Moves to the theme of that catalogue entry and brightness, animated.
    Q_INVOKABLE void use(const QString& variantId, bool dark);
    // Shows that theme at once, without animation (the first theme of a run).
    void show(const QString& variantId, bool dark);

    // Follows the chosen mode and variant of themeLogicProvider and the system appearance
    // until unfollow() or the next follow(). The current choice is shown at once.
    void follow(state::ProviderContainer& container);
    void unfollow();

    // Whether a palette is a dark appearance: its window colour is darker than the middle.
    static bool isDarkPalette(const QPalette& palette);
    static bool resolveDark(ThemeMode mode, bool systemDark);

signals:
    // The target theme (variant or brightness) changed.
    void targetChanged();
    void themeChanged();
    void animatingChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ThemeBridge(QObject* parent);
    void applyModel(const ThemeUiModel& model, bool animated);
    void onAnimationStep(double progress);

    AppThemeData m_from;
    AppThemeData m_current;
    AppThemeData m_target;
    QString m_variantId;
    QVariantAnimation m_animation;
    state::Followed<ThemeLogic> m_theme;
    std::optional<ThemeUiModel> m_model;
    bool m_systemDark = false;
};

// The theme a fraction `t` (0..1) of the way from `from` to `to`: every colour interpolated
// per channel, everything else taken from `to`.
AppThemeData lerpThemeData(const AppThemeData& from, const AppThemeData& to, double t);
QColor lerpColor(const QColor& from, const QColor& to, double t);

} // namespace varnette::app
