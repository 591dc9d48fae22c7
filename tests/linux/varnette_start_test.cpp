// The built program on an empty data folder: the first start creates "我喜欢" once; a second
// start while the first runs finds the store locked, says so and ends with a non-zero status
// (also when that happens before its event loop runs), and the first goes on.
#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Waits, within `limit`, until `done` holds; answers whether it did.
template <typename Condition>
bool waitUntil(Condition done, int limitMs) {
    const QDeadlineTimer deadline(limitMs);
    while (!done()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class VarnetteStartTest : public ::testing::Test {
protected:
    VarnetteStartTest() {
        QDir(m_home.path()).mkpath(QStringLiteral("data"));
        QDir(m_home.path()).mkpath(QStringLiteral("cache"));
        QDir(m_home.path()).mkpath(QStringLiteral("config"));
        // The site is a loopback origin where nothing listens: an offline start.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        m_siteOrigin = QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
    }
    ~VarnetteStartTest() override {
        for (QProcess* process : {&first, &second}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    // `withSessionBus` false: no D-Bus session and no display, so the media session fails at
    // once and the store's lock fails before the program's event loop runs.
    void start(QProcess& process, bool withSessionBus = true) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!withSessionBus) {
            environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
            environment.remove(QStringLiteral("DISPLAY"));
        }
        environment.insert(QStringLiteral("XDG_DATA_HOME"),
                           m_home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"),
                           m_home.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           m_home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("VARNETTE_NO_STARTUP_DIALOG"), QStringLiteral("1"));
        environment.insert(QStringLiteral("VARNETTE_AUDIO_OUTPUT"), QStringLiteral("null"));
        environment.insert(QStringLiteral("VARNETTE_SITE_HOST_OVERRIDE"), m_siteOrigin);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(VARNETTE_EXECUTABLE), {});
        ASSERT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();
    }

    QString dataFile(const char* name) const {
        return m_home.filePath(QStringLiteral("data/varnette/") + QLatin1String(name));
    }
    int likedRecordsWritten() const {
        return int(fileBytes(dataFile("favorite_collections.box")).count("我喜欢"));
    }

    QProcess first;
    QProcess second;

private:
    QTemporaryDir m_home;
    QString m_siteOrigin;
};

TEST_F(VarnetteStartTest, ASecondStartWhileTheFirstRunsFailsWithAReasonAndTheFirstGoesOn) {
    ASSERT_NO_FATAL_FAILURE(start(first));
    ASSERT_TRUE(waitUntil([this] { return likedRecordsWritten() > 0; }, 60000))
        << first.readAllStandardError().toStdString();
    EXPECT_EQ(likedRecordsWritten(), 1);

    ASSERT_NO_FATAL_FAILURE(start(second, false));
    ASSERT_TRUE(second.waitForFinished(60000));
    const QString reason = QString::fromLocal8Bit(second.readAllStandardError());
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(second.exitCode(), 0);
    EXPECT_TRUE(reason.contains(QStringLiteral("varnette: start-up failed: ")))
        << reason.toStdString();
    EXPECT_TRUE(reason.contains(QStringLiteral("in use by another process")))
        << reason.toStdString();

    EXPECT_FALSE(first.waitForFinished(500));
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(likedRecordsWritten(), 1);
}

} // namespace
