#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

namespace varnette::app {

// A play URL could not be resolved. `code` is the site's own failure code, present only when
// the site reported the failure; the player skips an entry whose code is present and not 0.
class BiliPlayerException : public std::runtime_error {
public:
    explicit BiliPlayerException(const QString& message, std::optional<int> code = std::nullopt)
        : std::runtime_error(message.toStdString())
        , m_code(code) {}

    QString message() const { return QString::fromStdString(what()); }
    std::optional<int> code() const { return m_code; }
    // The message alone: failure states and toasts show it.
    QString toString() const { return message(); }

private:
    std::optional<int> m_code;
};

} // namespace varnette::app
