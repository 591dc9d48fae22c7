#include "app/qt_translations.h"

#include "app/common/app_logger.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace varnette::app {

// The flag is set before the load, so a failed load is not tried again.
void installQtTranslations() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    // The application object is the parent and deletes the translator, since installTranslator
    // takes no ownership.
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Language and territory follow the "_", so the file looked for is of the form
    // qtbase_zh_CN.qm.
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                          QStringLiteral("_"), folder)) {
        AppLogger(QStringLiteral("Translations"))
            .w(QStringLiteral("Qt's Chinese translations are missing in ") + folder);
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
}

} // namespace varnette::app
