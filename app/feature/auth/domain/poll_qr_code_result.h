#pragma once

#include "app/core/bili/bili_session.h"

#include <QString>
#include <optional>

namespace varnette::app {

// The poll codes of the passport service.
namespace qr_poll_codes {
inline constexpr int confirmed = 0;
inline constexpr int notScanned = 86101;
inline constexpr int scanned = 86090;
inline constexpr int expired = 86038;
} // namespace qr_poll_codes

// The outcome of one poll: the new session only for a confirmed login (code 0).
struct PollQrCodeResult {
    int code = -1;
    QString message;
    std::optional<BiliSession> session{};

    friend bool operator==(const PollQrCodeResult&, const PollQrCodeResult&) = default;
};

// The outcome of a sign-out: no message on success. The local session is gone either way;
// `storeFailure` tells the user, in Chinese, that its stored copy could not be deleted (it is
// tried again at the next start); the reason itself goes to the log.
struct LogoutResult {
    bool success = false;
    std::optional<QString> message{};
    std::optional<QString> storeFailure{};

    friend bool operator==(const LogoutResult&, const LogoutResult&) = default;
};

} // namespace varnette::app
