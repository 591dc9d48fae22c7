#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

namespace varnette::app {

// A failure that the site's JSON interface reported, or an answer that is no envelope.
// `code` is the envelope's "code"; absent when the failure did not come from one.
class BiliApiException : public std::runtime_error {
public:
    explicit BiliApiException(const QString& message, std::optional<int> code = std::nullopt)
        : std::runtime_error(message.toStdString())
        , m_code(code) {}

    QString message() const { return QString::fromStdString(what()); }
    std::optional<int> code() const { return m_code; }
    QString toString() const {
        return m_code ? QStringLiteral("BiliApiException(%1, code: %2)").arg(message()).arg(*m_code)
                      : QStringLiteral("BiliApiException(%1)").arg(message());
    }

private:
    std::optional<int> m_code;
};

// A signed call without any session: nothing was sent. Callers that turn the site's failures
// into their own pass this one on unchanged.
class BiliMissingSessionException : public BiliApiException {
public:
    BiliMissingSessionException()
        : BiliApiException(QStringLiteral("Bilibili session is required for WBI APIs.")) {}
};

} // namespace varnette::app
