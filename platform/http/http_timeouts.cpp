/*
 * Writes the four limits in milliseconds, where 0 stands for no limit.
 */
#include "platform/http/http_timeouts.h"

namespace varnette::http {

QString HttpTimeouts::toString() const {
    return QStringLiteral("HttpTimeouts(connect: %1 ms, send: %2 ms, receive: %3 ms, total: %4 ms)")
        .arg(connect.count())
        .arg(send.count())
        .arg(receive.count())
        .arg(total.count());
}

} // namespace varnette::http
