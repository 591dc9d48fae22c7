#pragma once

#include <QString>
#include <exception>

namespace varnette::app {

// A tagged logger. Every line is "[" tag "] " message, trimmed at the right, written at the
// level of the call through one shared Qt logging category ("varnette.app"). Only builds
// with assertions enabled write anything: a release build (NDEBUG) is silent.
class AppLogger {
public:
    explicit AppLogger(QString tag);

#ifdef NDEBUG
    static constexpr bool writesLines = false;
#else
    static constexpr bool writesLines = true;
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
