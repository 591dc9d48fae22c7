#include "platform/http/http_timeouts.h"

namespace varnette::http {

QString HttpTimeouts::toString() const {
    return QStringLiteral("HttpTimeouts(connect: %1 ms, send: %2 ms, receive: %3 ms)")
        .arg(connect.count())
        .arg(send.count())
        .arg(receive.count());
}

} // namespace varnette::http
