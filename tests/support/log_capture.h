#pragma once

#include "app/common/app_logger.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace varnette::testing {

struct LoggedEvent {
    QtMsgType level;
    QString category;
    QString text;
};

// Every Qt message written while it lives. With `PassOn::Yes` each is also handed to the handler
// that was there before (a guard installed by the test program sees it too).
class LogCapture {
public:
    enum class PassOn { No, Yes };

    explicit LogCapture(PassOn passOn = PassOn::No)
        : m_passOn(passOn == PassOn::Yes)
        , m_outer(s_current) {
        s_current = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture() {
        qInstallMessageHandler(m_previous);
        s_current = m_outer;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const QList<LoggedEvent>& events() const { return m_events; }

    QStringList lines() const {
        QStringList texts;
        for (const LoggedEvent& event : m_events) {
            texts.append(event.text);
        }
        return texts;
    }

    // The lines of the application's own log category ("varnette.app").
    QStringList appLines() const {
        QStringList texts;
        for (const LoggedEvent& event : m_events) {
            if (event.category == QLatin1String("varnette.app")) {
                texts.append(event.text);
            }
        }
        return texts;
    }

    QString warningsText() const {
        QStringList texts;
        for (const LoggedEvent& event : m_events) {
            if (event.level == QtWarningMsg) {
                texts.append(event.text);
            }
        }
        return texts.join(QLatin1Char('\n'));
    }

private:
    static void handle(QtMsgType level, const QMessageLogContext& context, const QString& text) {
        LogCapture* capture = s_current;
        if (!capture) {
            return;
        }
        capture->m_events.append({level, QString::fromUtf8(context.category), text});
        if (capture->m_passOn && capture->m_previous) {
            capture->m_previous(level, context, text);
        }
    }

    static inline LogCapture* s_current = nullptr;
    bool m_passOn;
    LogCapture* m_outer;
    QtMessageHandler m_previous = nullptr;
    QList<LoggedEvent> m_events;
};

// What the application log holds after writing `lines` at `level`: warnings and errors in
// every build, debug and info lines only where the build writes the development log.
inline QStringList loggedInThisBuild(QStringList lines, QtMsgType level = QtDebugMsg) {
    const bool development = level == QtDebugMsg || level == QtInfoMsg;
    return !development || app::AppLogger::writesDevelopmentLines ? lines : QStringList{};
}

} // namespace varnette::testing
