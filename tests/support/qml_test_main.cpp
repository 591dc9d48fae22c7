// Qt Quick Test main: a QApplication (Qt Charts and the graphical effects want one), the
// Chinese font the screens use, and our QML module on the import path.
#include <QApplication>
#include <QFont>
#include <QQmlEngine>
#include <QtQuickTest/quicktest.h>

namespace {

class QmlTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine* engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("varnette-qml-tests"));
    QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC")));
    QmlTestSetup setup;
    return quick_test_main_with_setup(argc, argv, "varnette_qml", nullptr, &setup);
}

#include "qml_test_main.moc"
