// Qt's own texts read in Chinese once the run's translations are installed.
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace varnette::app {
namespace {

TEST(QtTranslations, QtsDialogsAndTextFieldMenusReadInChinese) {
    installQtTranslations();
    const struct {
        const char* context;
        const char* text;
    } cases[] = {
        {"QFileDialog", "Look in:"},
        {"QPlatformTheme", "Cancel"},
        {"QWidgetTextControl", "&Copy"},
    };
    for (const auto& each : cases) {
        const QString shown = QCoreApplication::translate(each.context, each.text);
        EXPECT_NE(shown, QString::fromLatin1(each.text)) << each.context << " " << each.text;
    }
}

} // namespace
} // namespace varnette::app
