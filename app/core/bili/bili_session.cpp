/*
 * Derives a signed-out copy of a session and describes a session as one line of text. Neither
 * operation changes the session it is called on.
 */
#include "app/core/bili/bili_session.h"

#include <QStringList>

namespace varnette::app {

namespace {

// An empty secret shows as a pair of quotes, so the text still tells a missing credential from one
// that is set.
QString masked(const QString& secret) {
    return secret.isEmpty() ? QStringLiteral("\"\"") : QStringLiteral("<hidden>");
}

QString optionalText(const std::optional<QString>& value) {
    return value ? QLatin1Char('"') + *value + QLatin1Char('"') : QStringLiteral("null");
}

} // namespace

// Starts from an empty session and copies what stays, so a field added to the struct is dropped
// here unless it is copied too.
BiliSession BiliSession::clearAuth() const {
    BiliSession next;
    next.cookie = cookie;
    next.buvid3 = buvid3;
    return next;
}

QString BiliSession::toString() const {
    const QStringList fields{
        QStringLiteral("sessData: ") + masked(sessData),
        QStringLiteral("biliJct: ") + masked(biliJct),
        QStringLiteral("dedeUserId: \"") + dedeUserId + QLatin1Char('"'),
        QStringLiteral("refreshToken: ") + masked(refreshToken),
        QStringLiteral("cookie: ") + masked(cookie),
        QStringLiteral("mid: ") + (mid ? QString::number(*mid) : QStringLiteral("null")),
        QStringLiteral("uname: ") + optionalText(uname),
        QStringLiteral("face: ") + optionalText(face),
        QStringLiteral("imgKey: ") + optionalText(imgKey),
        QStringLiteral("subKey: ") + optionalText(subKey),
        QStringLiteral("buvid3: ") + optionalText(buvid3),
    };
    return QStringLiteral("BiliSession(") + fields.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace varnette::app
