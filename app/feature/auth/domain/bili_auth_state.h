#pragma once

#include "app/core/bili/bili_session.h"
#include "app/feature/auth/domain/bili_qr_code_session.h"

#include <QString>
#include <optional>

namespace varnette::app {

enum class BiliQrLoginStatus {
    initial,
    loading,
    waitingForScan,
    waitingForConfirm,
    success,
    expired,
    failure
};

QString toString(BiliQrLoginStatus status);

// The QR sign-in as the sign-in page shows it. A plain value: copy it and change fields.
struct BiliAuthState {
    BiliQrLoginStatus status = BiliQrLoginStatus::initial;
    std::optional<BiliQrCodeSession> qrSession{};
    std::optional<BiliSession> session{};
    std::optional<QString> message{};
    std::optional<int> lastPollCode{};

    // Lists every field; the QR key and the session's credentials masked.
    QString toString() const;

    friend bool operator==(const BiliAuthState&, const BiliAuthState&) = default;
};

size_t qHash(const BiliAuthState& state, size_t seed = 0);

} // namespace varnette::app
