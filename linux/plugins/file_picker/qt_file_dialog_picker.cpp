/*
 * Lets the user pick a file to import or a folder to export to. Both picks build a parentless
 * dialog that opens in startFolder() and hand it to runFileDialog, which themes it, opens it and
 * suspends until it finishes. An accepted pick then updates m_lastFolder, which both share; a
 * cancelled one returns no value and leaves it alone.
 */
#include "linux/plugins/file_picker/qt_file_dialog_picker.h"

#include "linux/plugins/file_picker/themed_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <memory>
#include <qcoro/qcorosignal.h>

namespace varnette::host {

namespace {

// The one path the dialog accepted, or none when it was cancelled or closed.
QCoro::Task<std::optional<QString>> runFileDialog(std::unique_ptr<QFileDialog> owned) {
    // From here the dialog is released by hand below. The QPointer turns null if something else
    // destroys it during the wait, hence the checks after the co_await.
    QPointer<QFileDialog> dialog = owned.release();
    // The selection is read after the dialog has closed, so closing must not delete it.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setWindowModality(Qt::ApplicationModal);
    themeFileDialog(*dialog);
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QFileDialog::finished);
    std::optional<QString> chosen;
    if (dialog && result == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
        chosen = dialog->selectedFiles().constFirst();
    }
    if (dialog) {
        dialog->deleteLater();
    }
    co_return chosen;
}

} // namespace

QtFileDialogPicker::~QtFileDialogPicker() = default;

QString QtFileDialogPicker::startFolder() const {
    // Never the process's working folder, which the user did not choose.
    return m_lastFolder.isEmpty() ? QDir::homePath() : m_lastFolder;
}

QCoro::Task<std::optional<QString>> QtFileDialogPicker::pickFileToImport(QString title,
                                                                         QStringList nameFilters) {
    auto dialog = std::make_unique<QFileDialog>(nullptr, title, startFolder());
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    if (!nameFilters.isEmpty()) {
        dialog->setNameFilters(nameFilters);
    }
    // The plug-in may be destroyed while the dialog is open; the choice is still returned then,
    // and only the remembered folder is skipped.
    QPointer<QtFileDialogPicker> self(this);
    std::optional<QString> chosen = co_await runFileDialog(std::move(dialog));
    if (self && chosen) {
        // A picked /music/lists/a.txt leaves /music/lists as the next start folder.
        self->m_lastFolder = QFileInfo(*chosen).absolutePath();
    }
    co_return chosen;
}

QCoro::Task<std::optional<QString>> QtFileDialogPicker::pickFolderToExportTo(QString title) {
    auto dialog = std::make_unique<QFileDialog>(nullptr, title, startFolder());
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    QPointer<QtFileDialogPicker> self(this);
    std::optional<QString> chosen = co_await runFileDialog(std::move(dialog));
    if (self && chosen) {
        self->m_lastFolder = *chosen;
    }
    co_return chosen;
}

} // namespace varnette::host
