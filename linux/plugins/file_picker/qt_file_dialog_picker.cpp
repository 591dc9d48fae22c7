#include "linux/plugins/file_picker/qt_file_dialog_picker.h"

#include <QFileDialog>
#include <QPointer>
#include <memory>
#include <qcoro/qcorosignal.h>

namespace varnette::host {

namespace {

// The one path the dialog accepted, or none when it was cancelled or closed.
QCoro::Task<std::optional<QString>> runFileDialog(std::unique_ptr<QFileDialog> owned) {
    QPointer<QFileDialog> dialog = owned.release();
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setWindowModality(Qt::ApplicationModal);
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

QCoro::Task<std::optional<QString>> QtFileDialogPicker::pickFileToImport(QString title,
                                                                         QStringList nameFilters) {
    auto dialog = std::make_unique<QFileDialog>(nullptr, title);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    if (!nameFilters.isEmpty()) {
        dialog->setNameFilters(nameFilters);
    }
    co_return co_await runFileDialog(std::move(dialog));
}

QCoro::Task<std::optional<QString>> QtFileDialogPicker::pickFolderToExportTo(QString title) {
    auto dialog = std::make_unique<QFileDialog>(nullptr, title);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly, true);
    co_return co_await runFileDialog(std::move(dialog));
}

} // namespace varnette::host
