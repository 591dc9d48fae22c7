#include "app/feature/auth/domain/bili_qr_code_session.h"

#include "app/core/bili/bili_request_log.h"

#include <QUrl>

namespace varnette::app {

QString BiliQrCodeSession::toString() const {
    // The address goes through the masking helper too, since it can carry the same login key. An
    // empty key is shown as such, which tells a missing key from a hidden one.
    return QStringLiteral("BiliQrCodeSession(url: %1, qrcodeKey: %2)")
        .arg(withQrLoginKeyMasked(QUrl(url)),
             qrcodeKey.isEmpty() ? QStringLiteral("<empty>") : QStringLiteral("<masked>"));
}

size_t qHash(const BiliQrCodeSession& session, size_t seed) {
    return qHashMulti(seed, session.url, session.qrcodeKey);
}

} // namespace varnette::app
