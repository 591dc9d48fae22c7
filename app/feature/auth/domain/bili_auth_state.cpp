/*
 * Gives the sign-in state its log text and its hash. The status names also reach QML, because
 * AuthPageBridge publishes them as its `status` property, so changing one changes what the page
 * compares against.
 */
#include "app/feature/auth/domain/bili_auth_state.h"

#include <QHashFunctions>

namespace varnette::app {

QString toString(BiliQrLoginStatus status) {
    switch (status) {
    case BiliQrLoginStatus::initial:
        return QStringLiteral("initial");
    case BiliQrLoginStatus::loading:
        return QStringLiteral("loading");
    case BiliQrLoginStatus::waitingForScan:
        return QStringLiteral("waitingForScan");
    case BiliQrLoginStatus::waitingForConfirm:
        return QStringLiteral("waitingForConfirm");
    case BiliQrLoginStatus::success:
        return QStringLiteral("success");
    case BiliQrLoginStatus::expired:
        return QStringLiteral("expired");
    case BiliQrLoginStatus::failure:
        return QStringLiteral("failure");
    }
    return {};
}

QString BiliAuthState::toString() const {
    const QString none = QStringLiteral("null");
    // The multi-argument arg() fills the places in one pass, so a "%1" inside a message stays as
    // it is.
    return QStringLiteral("BiliAuthState(status: %1, qrSession: %2, session: %3, message: %4, "
                          "lastPollCode: %5)")
        .arg(app::toString(status), qrSession ? qrSession->toString() : none,
             session ? session->toString() : none, message.value_or(none),
             lastPollCode ? QString::number(*lastPollCode) : none);
}

size_t qHash(const BiliAuthState& state, size_t seed) {
    // An absent poll code hashes like -1 and an absent message like an empty one. Such states may
    // share a hash, and operator== still tells them apart.
    return qHashMulti(seed, static_cast<int>(state.status),
                      state.qrSession ? qHash(*state.qrSession) : 0,
                      state.session ? state.session->cookie : QString(),
                      state.message.value_or(QString()), state.lastPollCode.value_or(-1));
}

} // namespace varnette::app
