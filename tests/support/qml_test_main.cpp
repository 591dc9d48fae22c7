// Qt Quick Test main: a QApplication (Qt Charts and the graphical effects want one), the
// Chinese font the screens use, and our QML module on the import path. A warning makes the run
// fail: Qt Quick Test passes over binding loops, failed bindings and type errors otherwise.
#include "tests/support/accessibility_audit.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFont>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QVariantList>
#include <QtQuickTest/quicktest.h>
#include <cstdio>

namespace {

// Warnings come from the render thread too.
QMutex& warningsLock() {
    static QMutex lock;
    return lock;
}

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
        const QMutexLocker locker(&warningsLock());
        warningsExpected().append(QRegularExpression(pattern));
    }
};

// `TestFrames.waitForFrame(item)`: true once a frame of the item's window, asked for now, has
// been drawn. Used instead of Qt Quick Test's waitForRendering, whose signal spy is filled
// from the render thread while the test thread reads and destroys it (a race that under load
// leaked its list and left garbage behind).
class TestFrames : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE bool waitForFrame(QQuickItem* item, int timeoutMs = 5000) {
        const QPointer<QQuickWindow> window = item ? item->window() : nullptr;
        if (!window) {
            return false;
        }
        QEventLoop loop;
        bool drawn = false;
        // Queued: the slot runs on this thread, and never once the loop is gone.
        const QMetaObject::Connection frames = connect(
            window, &QQuickWindow::frameSwapped, &loop,
            [&] {
                drawn = true;
                loop.quit();
            },
            Qt::QueuedConnection);
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        window->update();
        loop.exec();
        disconnect(frames);
        return drawn;
    }

    // `TestFrames.waitForStill(item)`: true once frames running draw the item alike: its
    // transitions and animations have ended. Shots wait for it rather than for a fixed time.
    // The deadline is generous: under the sanitizers each grab is slow, and a scrolling title
    // must reach one of its rests between grabs.
    Q_INVOKABLE bool waitForStill(QQuickItem* item, int timeoutMs = 20000) {
        const QPointer<QQuickWindow> window = item ? item->window() : nullptr;
        if (!window) {
            return false;
        }
        const QDeadlineTimer deadline(timeoutMs);
        QImage previous;
        int alike = 0;
        while (!deadline.hasExpired()) {
            if (!waitForFrame(item, static_cast<int>(deadline.remainingTime())) || !window ||
                !item) {
                return false;
            }
            const qreal ratio = window->effectiveDevicePixelRatio();
            const QRectF area = item->mapRectToScene(item->boundingRect());
            const QRect pixels =
                QRectF(area.topLeft() * ratio, area.size() * ratio).toAlignedRect();
            const QImage frame = window->grabWindow().copy(pixels);
            alike = frame == previous ? alike + 1 : 0;
            if (alike >= kAlikeFrames) {
                return true;
            }
            previous = frame;
        }
        return false;
    }

private:
    // Frames alike in a row before the picture counts as still: one more than a transition's
    // first frame can repeat.
    static constexpr int kAlikeFrames = 3;
};

// `TestAccessibility.unusableControls(item)`: the controls beneath the item that a screen
// reader cannot find, name or reach with Tab, one line each; empty when every one can.
class TestAccessibility : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE QStringList unusableControls(QQuickItem* root) const {
        return varnette::testing::unusableControls(root);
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
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        const QMutexLocker locker(&warningsLock());
        if (!isExpected(text)) {
            warningsSeen().append(text);
        }
    }
    if (previousHandler) {
        previousHandler(type, context, text);
    }
}

// `TestItems.findAll(item, name)`: the item and its descendants in the item tree (what
// `children` lists in QML) with the object name, depth first. TestCase.findChild gives only
// the first, and looks among QObject children, where a view's or a pop-up's items are not
// always.
class TestItems : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE QVariantList findAll(QQuickItem* item, const QString& name) const {
        QVariantList found;
        if (item) {
            collect(item, name, found);
        }
        return found;
    }

private:
    static void collect(QQuickItem* item, const QString& name, QVariantList& found) {
        if (item->objectName() == name) {
            found.append(QVariant::fromValue(item));
        }
        for (QQuickItem* child : item->childItems()) {
            collect(child, name, found);
        }
    }
};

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
            qmlRegisterSingletonInstance("VarnetteTest", 1, 0, "TestFrames", &m_frames);
            qmlRegisterSingletonInstance("VarnetteTest", 1, 0, "TestItems", &m_items);
            qmlRegisterSingletonInstance("VarnetteTest", 1, 0, "TestAccessibility",
                                         &m_accessibility);
            previousHandler = qInstallMessageHandler(recordWarnings);
        }
    }

private:
    bool m_installed = false;
    TestWarnings m_warnings;
    TestFrames m_frames;
    TestItems m_items;
    TestAccessibility m_accessibility;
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
