/*
 * Failures are sorted by their dynamic type: JSON type errors are logged and replaced by a general
 * text, while others keep their own message.
 */
#include "app/common/failure_text.h"

#include "app/common/app_logger.h"
#include "app/common/exception_text.h"
#include "platform/http/http_exception.h"
#include "platform/json/json_errors.h"

namespace varnette::app {

QString screenFailureText(const std::exception& error) {
    // The pointer form of the cast yields null on a mismatch instead of throwing.
    if (dynamic_cast<const json::TypeError*>(&error) != nullptr) {
        AppLogger(QStringLiteral("Failure"))
            .w(QStringLiteral("A reply of the wrong shape: ") + QString::fromUtf8(error.what()));
        return http::failureText(http::HttpErrorKind::unknown);
    }
    return exceptionText(error);
}

QString screenFailureText(const std::exception_ptr& failure) {
    try {
        // Catching by reference keeps the dynamic type, so the other overload can still recognise
        // a type error.
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return screenFailureText(error);
    } catch (...) {
        return QStringLiteral("未知错误");
    }
}

} // namespace varnette::app
