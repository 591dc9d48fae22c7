#pragma once

#include "platform/state/provider.h"

#include <QString>
#include <QUrl>
#include <optional>

namespace varnette::app {

// The origins of the video site that the program talks to. Tests point them at a loopback
// fake server; the real program uses the defaults unless the loopback override is set.
struct BiliSiteHosts {
    QString api = QStringLiteral("https://api.bilibili.com");
    QString web = QStringLiteral("https://www.bilibili.com");
    QString passport = QStringLiteral("https://passport.bilibili.com");
    QString suggestion = QStringLiteral("https://s.search.bilibili.com");

    // Every host at one origin (end-to-end runs against a local fake site).
    static BiliSiteHosts allAt(const QString& origin);

    // Whether the session's Cookie may go to `url`: HTTPS to the site's domain or one of its
    // sub-domains, or a loopback origin that these hosts name.
    bool mayCarryCookie(const QUrl& url) const;
    // Whether every host is a loopback address: the site is a fake on this machine.
    bool isOnThisMachine() const;
    // Whether `url` is on the passport host, whose bodies carry tokens.
    bool isPassport(const QUrl& url) const;

    QString toString() const;
    friend bool operator==(const BiliSiteHosts&, const BiliSiteHosts&) = default;
};

inline constexpr auto kSiteHostOverrideVariable = "VARNETTE_SITE_HOST_OVERRIDE";

// The origin an override names when it is an http(s) address of a loopback IP (127.0.0.0/8,
// ::1) without user, path, query or fragment; nothing otherwise, so the cookie can never be
// sent anywhere but the site or this machine.
std::optional<QString> loopbackOrigin(const QString& value);

// Whether `origin`'s host is a loopback address (127.0.0.0/8, ::1): a fake on this machine,
// whose clients send nothing anywhere else.
bool isOnThisMachine(const QString& origin);

// The defaults, or all hosts at the override when it is set and loopback. A refused value is
// ignored with a warning.
BiliSiteHosts biliSiteHostsFromEnvironment();

// Read once per run, on first use.
inline const state::Provider<BiliSiteHosts> biliSiteHostsProvider{
    "biliSiteHostsProvider", [](state::ProviderRef&) { return biliSiteHostsFromEnvironment(); }};

} // namespace varnette::app
