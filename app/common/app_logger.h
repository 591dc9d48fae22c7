#pragma once

#include <QString>
#include <exception>

namespace varnette::app {

// A tagged logger. Every line is "[" tag "] " message, trimmed at the right, written at the
// level of the call through one shared Qt logging category ("varnette.app"). Warnings and
// errors are written in every build, so that a failure of a released program leaves a trace
// on standard error (the journal of a desktop session); debug and info lines, the development
// log, only in builds with assertions enabled (not NDEBUG).
class AppLogger {
public:
    explicit AppLogger(QString tag);

#ifdef NDEBUG
    static constexpr bool writesDevelopmentLines = false;
#else
    static constexpr bool writesDevelopmentLines = true;
#endif

    const QString& tag() const {
        return m_tag;
    }

    void d(const QString& message) const;
    void i(const QString& message) const;
    // `error` is what a catch block has at hand: std::current_exception().
    void w(const QString& message, std::exception_ptr error = {}) const;
    void e(const QString& message, std::exception_ptr error = {}) const;

    // The print callback of the HTTP client's request log: each line at debug level.
    static void httpLogPrint(const QString& line);

    static inline const QString httpLogTag = QStringLiteral("HttpLog");

private:
    QString m_tag;
};

} // namespace varnette::app
