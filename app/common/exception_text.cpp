/*
 * Both overloads end in what() read as UTF-8; the pointer one rethrows to reach the exception.
 */
#include "app/common/exception_text.h"

namespace varnette::app {

QString exceptionText(const std::exception& failure) {
    return QString::fromUtf8(failure.what());
}

QString exceptionText(const std::exception_ptr& failure) {
    try {
        // The pointer must not be null.
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return exceptionText(error);
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace varnette::app
