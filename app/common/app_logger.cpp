#include "app/common/app_logger.h"

#include "app/common/exception_text.h"
#include "platform/http/http_exception.h"

#include <QLoggingCategory>
#include <utility>

namespace varnette::app {

namespace {

// The one shared logger of all AppLogger objects; Qt creates it on first use.
Q_LOGGING_CATEGORY(lcApp, "varnette.app")

QString trimmedRight(QString text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace()) {
        --end;
    }
    text.truncate(end);
    return text;
}

QString describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const http::HttpException& exception) {
        // The user's text, then what went wrong where.
        return exception.toString();
    } catch (...) {
        return exceptionText(error);
    }
}

// Takes its own copy of the tag, made here in our code: Qt's library is not instrumented, so a
// sanitizer build sees a logger whose owner is gone only where our code reads it.
QString eventText(QString tag, const QString& message, const std::exception_ptr& error) {
    QString text = trimmedRight(QLatin1Char('[') + tag + QStringLiteral("] ") + message);
    if (error) {
        text += QStringLiteral("\nerror: ") + describe(error);
    }
    return text;
}

void write(QtMsgType level, const QString& tag, const QString& message,
           const std::exception_ptr& error = {}) {
    if (!AppLogger::writesDevelopmentLines && (level == QtDebugMsg || level == QtInfoMsg)) {
        return;
    }
    const QString text = eventText(tag, message, error);
    switch (level) {
    case QtDebugMsg:
        qCDebug(lcApp).noquote() << text;
        break;
    case QtInfoMsg:
        qCInfo(lcApp).noquote() << text;
        break;
    case QtWarningMsg:
        qCWarning(lcApp).noquote() << text;
        break;
    case QtCriticalMsg:
    case QtFatalMsg:
        qCCritical(lcApp).noquote() << text;
        break;
    }
}

} // namespace

AppLogger::AppLogger(QString tag)
    : m_tag(std::move(tag)) {}

void AppLogger::d(const QString& message) const {
    write(QtDebugMsg, m_tag, message);
}

void AppLogger::i(const QString& message) const {
    write(QtInfoMsg, m_tag, message);
}

void AppLogger::w(const QString& message, std::exception_ptr error) const {
    write(QtWarningMsg, m_tag, message, error);
}

void AppLogger::e(const QString& message, std::exception_ptr error) const {
    write(QtCriticalMsg, m_tag, message, error);
}

void AppLogger::httpLogPrint(const QString& line) {
    write(QtDebugMsg, httpLogTag, line);
}

} // namespace varnette::app
