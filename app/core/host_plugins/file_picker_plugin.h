#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// Registry entry "file_picker": the system's dialogs for choosing a file to import and a
// folder to export to. Each answer is a local path, or none when the user cancelled.
class FilePickerPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // `nameFilters` as Qt writes them, e.g. "JSON (*.json)"; empty for any file.
    virtual QCoro::Task<std::optional<QString>> pickFileToImport(QString title,
                                                                 QStringList nameFilters) = 0;
    virtual QCoro::Task<std::optional<QString>> pickFolderToExportTo(QString title) = 0;
};

} // namespace varnette::app
