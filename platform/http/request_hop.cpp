/*
 * Holds the rules for redirects: which statuses count, which targets are refused and what the next
 * hop sends. The functions keep no state. `nextHop` does not check its target, so
 * `redirectRefusal` has to be asked first.
 */
#include "platform/http/request_hop.h"

namespace varnette::http {

bool isRedirectStatus(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// A relative target has no scheme and is refused, so a Location value must be resolved against the
// current address beforehand. Going from http up to https is allowed.
QString redirectRefusal(const QUrl& from, const QUrl& to) {
    const auto scheme = to.scheme().toLower();
    if (!to.isValid() || (scheme != u"http" && scheme != u"https") || to.host().isEmpty()) {
        return QStringLiteral("The server redirected to an address that cannot be followed.");
    }
    if (from.scheme().compare(u"https", Qt::CaseInsensitive) == 0 && scheme == u"http") {
        return QStringLiteral("The server redirected from HTTPS to plain HTTP (%1); the "
                              "redirect was not followed.")
            .arg(to.host());
    }
    return {};
}

RequestHop nextHop(const RequestHop& current, int status, const QUrl& target,
                   const QStringList& dropOnCrossHost) {
    RequestHop next = current;
    next.url = target;
    // A DELETE answered with 303 becomes a GET, while a HEAD stays a HEAD. A PUT answered with 302
    // keeps its method and body, because only POST changes there.
    const bool toGet = (status == 303 && current.method != "GET" && current.method != "HEAD") ||
                       ((status == 301 || status == 302) && current.method == "POST");
    if (toGet) {
        next.method = "GET";
        next.body.clear();
        // These headers describe the body that was just cleared and would be wrong on a request
        // without one.
        for (const auto name : {u"Content-Type", u"Content-Length", u"Content-Encoding",
                                u"Content-Language", u"Content-Location"}) {
            next.headers.remove(name);
        }
    }
    if (target.host().compare(current.url.host(), Qt::CaseInsensitive) != 0) {
        for (const auto& name : dropOnCrossHost) {
            next.headers.remove(name);
        }
    }
    return next;
}

} // namespace varnette::http
