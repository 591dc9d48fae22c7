#pragma once

#include "app/core/host_plugins/file_picker_plugin.h"

#include <QString>

namespace varnette::host {

// Qt's file dialogs, which take the desktop's portal or native dialog where the platform theme
// provides one. Each dialog is modal to the application and awaited without a nested loop. The
// first opens in the home folder, each later one in the folder last chosen in either.
class QtFileDialogPicker : public app::FilePickerPlugin {
public:
    using app::FilePickerPlugin::FilePickerPlugin;
    ~QtFileDialogPicker() override;

    QCoro::Task<std::optional<QString>> pickFileToImport(QString title,
                                                         QStringList nameFilters) override;
    QCoro::Task<std::optional<QString>> pickFolderToExportTo(QString title) override;

private:
    QString startFolder() const;

    QString m_lastFolder;
};

} // namespace varnette::host
