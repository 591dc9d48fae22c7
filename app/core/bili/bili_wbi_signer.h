#pragma once

#include "app/core/bili/bili_query.h"
#include "app/core/bili/bili_session.h"
#include "platform/state/provider.h"

#include <functional>
#include <stdexcept>

namespace varnette::app {

class BiliWbiSignException : public std::runtime_error {
public:
    BiliWbiSignException()
        : std::runtime_error("Missing WBI keys in current session.") {}
    QString message() const { return QString::fromUtf8(what()); }
    QString toString() const { return message(); }
};

// The site's WBI request signature: adds "wts" (the request time) and "w_rid" (an MD5
// digest of the sorted, filtered query and a mixing key derived from the session's keys).
class BiliWbiSigner {
public:
    using MillisecondClock = std::function<qint64()>;

    // The default clock is the system's wall clock.
    explicit BiliWbiSigner(MillisecondClock clock = {});

    // The caller's parameters, unchanged and in order, plus "wts" and "w_rid".
    BiliQuery sign(const BiliQuery& params, const BiliSession& session) const;

    static QString _getMixinKey(const QString& raw);
    // URI-component encoding of the signed text (a space is "%20", as the site checks it).
    static QString _encodeComponent(const QString& text);

private:
    MillisecondClock m_clock;
};

// The one signer of the run, on the system clock.
inline const state::Provider<BiliWbiSigner> biliWbiSignerProvider{
    "biliWbiSignerProvider", [](state::ProviderRef&) { return BiliWbiSigner(); }};

} // namespace varnette::app
