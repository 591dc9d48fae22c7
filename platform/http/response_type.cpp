/*
 * Maps a response type to its fixed lowercase name; a value outside the enumerators gives a null
 * QString.
 */
#include "platform/http/response_type.h"

namespace varnette::http {

QString toString(ResponseType type) {
    switch (type) {
    case ResponseType::json:
        return QStringLiteral("json");
    case ResponseType::text:
        return QStringLiteral("text");
    case ResponseType::bytes:
        return QStringLiteral("bytes");
    }
    return {};
}

} // namespace varnette::http
