/*
 * Checks the text and level of the lines AppLogger writes by running a table of calls against the
 * captured Qt log. Debug and info cases expect silence when writesDevelopmentLines is false, while
 * warnings and errors must arrive in either kind of build.
 */
#include "app/common/app_logger.h"

#include "tests/support/log_capture.h"
#include "tests/support/qt_printers.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using varnette::app::AppLogger;

using varnette::testing::LogCapture;

TEST(AppLogger, WritesTaggedLinesTrimmedAtTheRightAtTheLevelOfTheCall) {
    const AppLogger logger(QStringLiteral("PlayerController"));
    const auto boom = std::make_exception_ptr(std::runtime_error("boom"));
    struct Case {
        std::function<void()> log;
        QtMsgType level;
        QString text;
    };
    // Leading spaces survive but trailing whitespace goes, which for an empty message includes the
    // space after the tag. An exception adds its own line, and one that is no std::exception, such
    // as the thrown 42, reads "Unknown error".
    const Case cases[] = {
        {[&] { logger.d(QStringLiteral("loaded\n")); }, QtDebugMsg, "[PlayerController] loaded"},
        {[&] { logger.i(QStringLiteral("  indented")); }, QtInfoMsg,
         "[PlayerController]   indented"},
        {[&] { logger.d(QString()); }, QtDebugMsg, "[PlayerController]"},
        {[&] { logger.w(QStringLiteral("retrying \t\n"), boom); }, QtWarningMsg,
         "[PlayerController] retrying\nerror: boom"},
        {[&] { logger.e(QStringLiteral("failed")); }, QtCriticalMsg, "[PlayerController] failed"},
        {[&] { logger.e(QStringLiteral("failed"), std::make_exception_ptr(42)); }, QtCriticalMsg,
         "[PlayerController] failed\nerror: Unknown error"},
        {[] { AppLogger::httpLogPrint(QStringLiteral("--> GET /x/web-interface/nav\r\n")); },
         QtDebugMsg, "[HttpLog] --> GET /x/web-interface/nav"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case makes the count of one below belong to that call alone.
        LogCapture capture;
        c.log();
        if (!AppLogger::writesDevelopmentLines && (c.level == QtDebugMsg || c.level == QtInfoMsg)) {
            EXPECT_TRUE(capture.events().isEmpty()) << "a release build has no development log";
            continue;
        }
        // Warnings and errors in every build.
        ASSERT_EQ(capture.events().size(), 1) << c.text.toStdString();
        EXPECT_EQ(capture.events()[0].level, c.level) << c.text.toStdString();
        EXPECT_EQ(capture.events()[0].text, c.text);
    }
}
