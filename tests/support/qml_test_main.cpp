// Qt Quick Test main: a QApplication (Qt Charts and the graphical effects want one), the
// Chinese font the screens use, and our QML module on the import path. A warning makes the run
// fail: Qt Quick Test passes over binding loops, failed bindings and type errors otherwise.
#include <QApplication>
#include <QFont>
#include <QList>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QStringList>
#include <QtQuickTest/quicktest.h>
#include <cstdio>

namespace {

QStringList& warningsSeen() {
    static QStringList warnings;
    return warnings;
}

QList<QRegularExpression>& warningsExpected() {
    static QList<QRegularExpression> expected;
    return expected;
}

// A test that provokes a warning on purpose (a refused image address, say) names it here,
// as the QML singleton `TestWarnings`, before it provokes it; Qt may print it at once or on a
// later turn, so the expectation holds for the rest of the run.
class TestWarnings : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void expect(const QString& pattern) {
        warningsExpected().append(QRegularExpression(pattern));
    }
};

bool isExpected(const QString& text) {
    for (const QRegularExpression& pattern : warningsExpected()) {
        if (pattern.match(text).hasMatch()) {
            return true;
        }
    }
    return false;
}

QtMessageHandler previousHandler = nullptr;

void recordWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if ((type == QtWarningMsg || type == QtCriticalMsg) && !isExpected(text)) {
        warningsSeen().append(text);
    }
    if (previousHandler) {
        previousHandler(type, context, text);
    }
}

class QmlTestSetup : public QObject {
    Q_OBJECT
public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/"));
        // Installed once the test log has put its own handler in place, so this one sees
        // every message first and then hands it on.
        if (!m_installed) {
            m_installed = true;
            qmlRegisterSingletonInstance("VarnetteTest", 1, 0, "TestWarnings", &m_warnings);
            previousHandler = qInstallMessageHandler(recordWarnings);
        }
    }

private:
    bool m_installed = false;
    TestWarnings m_warnings;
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
    const int failures = quick_test_main_with_setup(argc, argv, "varnette_qml", nullptr, &setup);
    qInstallMessageHandler(previousHandler);
    if (!warningsSeen().isEmpty()) {
        std::fprintf(stderr, "FAIL: %lld warning(s) during the QML tests:\n",
                     static_cast<long long>(warningsSeen().size()));
        for (const QString& warning : warningsSeen()) {
            std::fprintf(stderr, "  %s\n", qPrintable(warning));
        }
        return failures == 0 ? 1 : failures;
    }
    return failures;
}

#include "qml_test_main.moc"
