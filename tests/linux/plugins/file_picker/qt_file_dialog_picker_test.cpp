// Qt's file dialogs as the export and import open them: first in the home folder, then in the
// folder last chosen, a cancel keeping it.
#include "app/core/theme/theme_bridge.h"
#include "linux/plugins/file_picker/qt_file_dialog_picker.h"
#include "platform/async/run_until_done.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace varnette::host {
namespace {

// The file dialog on screen, waited for with a deadline.
QFileDialog* shownDialog() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible()) {
                return dialog;
            }
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return nullptr;
}

QString folderOf(const QFileDialog* dialog) {
    return QDir(dialog->directory()).absolutePath();
}

TEST(QtFileDialogPicker, OpensInTheHomeFolderThenInTheFolderLastChosen) {
    QTemporaryDir chosen;
    ASSERT_TRUE(chosen.isValid());
    const QString bundle = chosen.filePath(QStringLiteral("bundle.json"));
    QFile file(bundle);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QtFileDialogPicker picker;

    auto import =
        picker.pickFileToImport(QStringLiteral("导入"), {QStringLiteral("JSON (*.json)")});
    QFileDialog* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(folderOf(dialog), QDir::homePath());
    dialog->selectFile(bundle);
    // QFileDialog takes its accept over as a protected slot; QDialog has it public.
    static_cast<QDialog*>(dialog)->accept();
    EXPECT_EQ(async::runUntilDone(std::move(import)), std::optional<QString>(bundle));

    // The export opens where the import's file was; cancelled, it keeps that folder.
    for (int round = 0; round < 2; ++round) {
        auto exportTo = picker.pickFolderToExportTo(QStringLiteral("导出"));
        dialog = shownDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(folderOf(dialog), QDir(chosen.path()).absolutePath()) << "round " << round;
        dialog->reject();
        EXPECT_EQ(async::runUntilDone(std::move(exportTo)), std::nullopt);
    }
}

TEST(QtFileDialogPicker, TheDialogTakesTheAppsThemeAndNamesFoldersInChinese) {
    QtFileDialogPicker picker;
    for (const bool dark : {true, false}) {
        app::ThemeBridge::instance().show(QStringLiteral("frostTeaWhite"), dark);
        const color::ColorScheme& scheme = app::ThemeBridge::instance().target().colorScheme;
        auto exportTo = picker.pickFolderToExportTo(QStringLiteral("导出"));
        QFileDialog* dialog = shownDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->palette().color(QPalette::Base), scheme.surface) << dark;
        EXPECT_EQ(dialog->palette().color(QPalette::Text), scheme.onSurface) << dark;
        EXPECT_EQ(dialog->palette().color(QPalette::Window).lightnessF() < 0.5, dark);
        ASSERT_NE(dialog->iconProvider(), nullptr);
        EXPECT_EQ(dialog->iconProvider()->type(QFileInfo(QDir::homePath())), "文件夹");
        dialog->reject();
        EXPECT_EQ(async::runUntilDone(std::move(exportTo)), std::nullopt);
    }
}

} // namespace
} // namespace varnette::host
