#include "app/common/app_logger.h"

#include "tests/support/qt_printers.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using varnette::app::AppLogger;

namespace {

struct LoggedEvent {
    QtMsgType level;
    QString category;
    QString text;
};

// Collects the events of the "varnette.app" category while it lives.
class LogCapture {
public:
    LogCapture() {
        s_events = &m_events;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() {
        qInstallMessageHandler(m_previous);
        s_events = nullptr;
    }
    const QList<LoggedEvent>& events() const { return m_events; }

private:
    static void handle(QtMsgType level, const QMessageLogContext& context, const QString& text) {
        const QString category = QString::fromUtf8(context.category);
        if (s_events && category == QLatin1String("varnette.app")) {
            s_events->append({level, category, text});
        }
    }

    static inline QList<LoggedEvent>* s_events = nullptr;
    QList<LoggedEvent> m_events;
    QtMessageHandler m_previous = nullptr;
};

} // namespace

TEST(AppLogger, WritesTaggedLinesTrimmedAtTheRightAtTheLevelOfTheCall) {
    const AppLogger logger(QStringLiteral("PlayerController"));
    const auto boom = std::make_exception_ptr(std::runtime_error("boom"));
    struct Case {
        std::function<void()> log;
        QtMsgType level;
        QString text;
    };
    const Case cases[] = {
        {[&] { logger.d(QStringLiteral("loaded\n")); }, QtDebugMsg, "[PlayerController] loaded"},
        {[&] { logger.i(QStringLiteral("  indented")); }, QtInfoMsg,
         "[PlayerController]   indented"},
        {[&] { logger.d(QString()); }, QtDebugMsg, "[PlayerController]"},
        {[&] { logger.w(QStringLiteral("retrying \t\n"), boom); }, QtWarningMsg,
         "[PlayerController] retrying\nerror: boom"},
        {[&] { logger.e(QStringLiteral("failed")); }, QtCriticalMsg, "[PlayerController] failed"},
        {[&] { logger.e(QStringLiteral("failed"), std::make_exception_ptr(42)); }, QtCriticalMsg,
         "[PlayerController] failed\nerror: non-standard exception"},
        {[] { AppLogger::httpLogPrint(QStringLiteral("--> GET /x/web-interface/nav\r\n")); },
         QtDebugMsg, "[HttpLog] --> GET /x/web-interface/nav"},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        c.log();
#ifdef NDEBUG
        EXPECT_TRUE(capture.events().isEmpty()) << "a release build writes nothing";
#else
        ASSERT_EQ(capture.events().size(), 1) << c.text.toStdString();
        EXPECT_EQ(capture.events()[0].level, c.level) << c.text.toStdString();
        EXPECT_EQ(capture.events()[0].text, c.text);
#endif
    }
}
