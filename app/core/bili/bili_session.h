#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace varnette::app {

// The application's standing with the video site: its cookies, the sign-in credentials,
// the account's profile and the two request-signing keys. A plain value: copy it and
// change fields to derive another one.
struct BiliSession {
    QString sessData;
    QString biliJct;
    QString dedeUserId;
    QString refreshToken;
    QString cookie; // the whole Cookie header text
    std::optional<qint64> mid;
    std::optional<QString> uname;
    std::optional<QString> face;
    std::optional<QString> imgKey;
    std::optional<QString> subKey;
    std::optional<QString> buvid3;

    bool hasCookie() const { return !cookie.isEmpty(); }
    bool isLoggedIn() const {
        return !sessData.isEmpty() && !biliJct.isEmpty() && !dedeUserId.isEmpty();
    }
    bool hasProfile() const { return mid.has_value() || (uname && !uname->isEmpty()); }
    bool hasWbiKeys() const { return imgKey && !imgKey->isEmpty() && subKey && !subKey->isEmpty(); }
    bool isReady() const { return isLoggedIn() && hasProfile() && hasWbiKeys(); }

    // Signed out: credentials emptied, profile and keys dropped; the site's cookies stay.
    BiliSession clearAuth() const;

    // Lists every field; the four credentials are masked.
    QString toString() const;

    friend bool operator==(const BiliSession&, const BiliSession&) = default;
};

} // namespace varnette::app
