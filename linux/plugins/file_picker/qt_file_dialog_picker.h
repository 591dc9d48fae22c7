#pragma once

#include "app/core/host_plugins/file_picker_plugin.h"

namespace varnette::host {

// Qt's file dialogs, which take the desktop's portal or native dialog where the platform theme
// provides one. Each dialog is modal to the application and awaited without a nested loop.
class QtFileDialogPicker : public app::FilePickerPlugin {
public:
    using app::FilePickerPlugin::FilePickerPlugin;
    ~QtFileDialogPicker() override;

    QCoro::Task<std::optional<QString>> pickFileToImport(QString title,
                                                         QStringList nameFilters) override;
    QCoro::Task<std::optional<QString>> pickFolderToExportTo(QString title) override;
};

} // namespace varnette::host
