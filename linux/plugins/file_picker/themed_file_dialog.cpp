/*
 * Gives Qt's widget file dialog the application's look. themeFileDialog takes the colour scheme
 * that ThemeBridge targets at that moment, has widgetPalette map it to widget roles, and installs
 * FileTypeNames for the type texts. The palette is a snapshot: a theme change does not reach a
 * dialog that is already open.
 */
#include "linux/plugins/file_picker/themed_file_dialog.h"

#include "app/core/theme/theme_bridge.h"

#include <QFileDialog>
#include <QFileInfo>

namespace varnette::host {

QPalette widgetPalette(const color::ColorScheme& scheme) {
    QPalette palette;
    const auto both = [&palette](QPalette::ColorRole role, const QColor& color) {
        palette.setColor(QPalette::All, role, color);
    };
    both(QPalette::Window, scheme.surfaceContainer);
    both(QPalette::WindowText, scheme.onSurface);
    both(QPalette::Base, scheme.surface);
    both(QPalette::AlternateBase, scheme.surfaceContainerLow);
    both(QPalette::Text, scheme.onSurface);
    both(QPalette::PlaceholderText, scheme.onSurfaceVariant);
    both(QPalette::Button, scheme.surfaceContainerHigh);
    both(QPalette::ButtonText, scheme.onSurface);
    both(QPalette::BrightText, scheme.error);
    both(QPalette::Highlight, scheme.primary);
    both(QPalette::HighlightedText, scheme.onPrimary);
    both(QPalette::Link, scheme.primary);
    both(QPalette::ToolTipBase, scheme.inverseSurface);
    both(QPalette::ToolTipText, scheme.onInverseSurface);
    both(QPalette::Light, scheme.surfaceContainerHighest);
    both(QPalette::Midlight, scheme.surfaceContainerHigh);
    both(QPalette::Mid, scheme.outlineVariant);
    both(QPalette::Dark, scheme.outline);
    both(QPalette::Shadow, scheme.shadow);
    QColor muted = scheme.onSurface;
    muted.setAlphaF(0.38);
    // Must follow the calls above: QPalette::All writes the disabled group too, so run earlier
    // these 38 % opaque text colours would be overwritten.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, muted);
    }
    return palette;
}

QString FileTypeNames::type(const QFileInfo& info) const {
    if (info.isDir()) {
        return QStringLiteral("文件夹");
    }
    return QFileIconProvider::type(info);
}

void themeFileDialog(QFileDialog& dialog) {
    dialog.setPalette(widgetPalette(app::ThemeBridge::instance().target().colorScheme));
    auto* names = new FileTypeNames;
    dialog.setIconProvider(names);
    // The dialog does not own its icon provider, so the provider is deleted with it. QObject emits
    // destroyed from its own destructor, after QFileDialog's has run, so the dialog can use the
    // provider to its end.
    QObject::connect(&dialog, &QObject::destroyed, [names] { delete names; });
}

} // namespace varnette::host
