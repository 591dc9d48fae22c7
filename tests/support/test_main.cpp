// GoogleTest main that creates the Qt application object the code under test needs.
#include <QStandardPaths>
#include <gtest/gtest.h>

#ifdef VARNETTE_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Standard folders point at test locations, never at the user's own data.
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    TestApplication::setApplicationName(QStringLiteral("varnette-tests"));
    return RUN_ALL_TESTS();
}
