#pragma once

#include "platform/color/color_scheme.h"

#include <QFileIconProvider>
#include <QPalette>

class QFileDialog;

namespace varnette::host {

// Qt's widget palette in the colours of a scheme: the widget dialogs otherwise keep the light
// desktop palette under the dark theme.
QPalette widgetPalette(const color::ColorScheme& scheme);

// The file types as the dialog lists them, with "文件夹" for a folder: Qt's Chinese texts leave
// that one name out (its context was renamed in Qt 6), so a list read "Folder" among Chinese.
class FileTypeNames : public QFileIconProvider {
public:
    QString type(const QFileInfo& info) const override;
};

// Gives the dialog the app's current theme and the type names above, kept while it lives.
void themeFileDialog(QFileDialog& dialog);

} // namespace varnette::host
