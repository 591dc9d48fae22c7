/*
 * Restores, refreshes, replaces and clears the site session. An operation that asks the site notes
 * m_changesBegun before its request, builds a new session from the answer and hands both to
 * _persistSession, which refuses the result if the number has moved on. m_changeShown then keeps a
 * slow save from replacing a newer state. Coroutines can outlast the controller, which is why
 * liveness tokens are taken before a wait and tested after it.
 */
#include "app/core/bili/bili_session_controller.h"

#include "app/common/json_readers.h"
#include "app/core/bili/bili_json_fields.h"
#include "app/core/bili/bili_session_exception.h"
#include "platform/json/checked_number.h"
#include "platform/json/json_errors.h"

#include <QUrl>
#include <exception>

namespace varnette::app {

namespace {

constexpr int kLoginInvalidCode = -101;

QJsonValue jsonBody(const http::HttpResponse& response) {
    if (const auto* value = std::get_if<QJsonValue>(&response.data)) {
        return *value;
    }
    return QJsonValue(QJsonValue::Undefined); // text: not a JSON answer
}

// Makes one pair per entry, in order and without joining equal names, so several Set-Cookie
// entries reach extractCookiesFromHeaders separately.
QList<std::pair<QString, QString>> headerPairs(const http::HttpHeaders& headers) {
    QList<std::pair<QString, QString>> pairs;
    for (const auto& entry : headers.entries()) {
        pairs.append({entry.name, entry.value});
    }
    return pairs;
}

} // namespace

// The base class is initialised before the members, so load() runs while the store pointer is
// still held by the parameter; only then is it moved into m_store. The client is kept by reference
// and must outlive the controller.
BiliSessionController::BiliSessionController(std::shared_ptr<BiliSessionStore> store,
                                             BiliClient& client)
    : Controller(store->load())
    , m_store(std::move(store))
    , m_client(client) {
    applyCookieHeader(state() && state()->hasCookie() ? std::optional(state()->cookie)
                                                      : std::nullopt);
}

void BiliSessionController::applyCookieHeader(const std::optional<QString>& cookie) {
    // Remembered so that _persistSession can put the former header back after a failed save.
    m_cookieHeader = cookie;
    if (cookie) {
        m_client.setHeader(*cookie);
    } else {
        m_client.removeHeader();
    }
}

QCoro::Task<bool> BiliSessionController::_persistSession(BiliSession session, quint64 startedAt) {
    // If an operation began at change 4 and a sign-in has since made the count 5, its result was
    // built from an outdated session and is refused here, before anything is touched.
    if (startedAt != m_changesBegun) {
        m_logger.d(QStringLiteral("A newer session was stored meanwhile; this result is dropped"));
        co_return false;
    }
    const auto alive = liveness();
    const quint64 change = ++m_changesBegun;
    const std::optional<QString> previousHeader = m_cookieHeader;
    // The header changes before the wait, so requests sent during the save already carry the new
    // cookie; the state follows only after the save.
    applyCookieHeader(session.hasCookie() ? std::optional(session.cookie) : std::nullopt);
    std::exception_ptr failure;
    try {
        co_await m_store->save(session);
    } catch (...) {
        // The error is held back so that the liveness test comes before any member is used to
        // handle it.
        failure = std::current_exception();
    }
    if (!alive) {
        co_return false;
    }
    if (failure) {
        // The header must not tell the site of a session that neither state nor store hold.
        if (m_changesBegun == change) {
            // Restored only while this change is the newest, since a later one has already set its
            // own header.
            applyCookieHeader(previousHeader);
        }
        std::rethrow_exception(failure);
    }
    // Saves may finish out of order. If change 6 was shown while change 5 was still saving, 5 > 6
    // is false and the newer state stays.
    if (change > m_changeShown) {
        m_changeShown = change;
        setState(std::move(session));
    }
    co_return true;
}

BiliSession
BiliSessionController::_mergeCookiesIntoSession(const std::optional<BiliSession>& session,
                                                const CookieList& cookies,
                                                const std::optional<BiliSession>& fallback) {
    // The fallback counts only when there is no session; with neither, the cookies are laid over
    // an empty one.
    BiliSession base = session ? *session : fallback.value_or(BiliSession{});
    base.cookie = mergeCookieHeaders(base.cookie, cookies);
    // Without a buvid3 cookie the base keeps its value; if the name occurs twice, the last one
    // wins.
    for (const auto& [name, value] : cookies) {
        if (name == QLatin1String("buvid3")) {
            base.buvid3 = value;
        }
    }
    return base;
}

QCoro::Task<std::optional<BiliSession>> BiliSessionController::bootstrap() {
    const auto alive = liveness();
    co_await warmupBaseCookies();
    if (!alive) {
        co_return std::nullopt;
    }
    const std::optional<BiliSession> current = state();
    if (!current || !current->isLoggedIn()) {
        co_return current;
    }
    // Read after the warm-up, which may itself have raised the count; a number taken earlier would
    // make the sign-out below look superseded.
    const quint64 startedAt = m_changesBegun;
    bool loginInvalid = false;
    try {
        co_await refreshSessionFromNav();
    } catch (const BiliLoginInvalidException& error) {
        m_logger.i(QStringLiteral("The stored sign-in is no longer valid: ") + error.message());
        // A handler may not contain co_await, so the sign-out is only marked here and done after
        // the try block.
        loginInvalid = true;
    } catch (const std::exception&) {
        // A time-out, no network or an unreadable answer says nothing about the sign-in.
        m_logger.w(QStringLiteral("Account check failed; the stored session is kept"),
                   std::current_exception());
    }
    if (!alive) {
        co_return std::nullopt;
    }
    if (loginInvalid) {
        // Refused if a sign-in or sign-out began during the check, so a verdict on the old cookie
        // does not end a newer session.
        co_await _persistSession(current->clearAuth(), startedAt);
        if (!alive) {
            co_return std::nullopt;
        }
    }
    co_return state();
}

QCoro::Task<BiliSession> BiliSessionController::warmupBaseCookies() {
    const auto alive = liveness();
    // Noted before the request, so a change made while the page loads makes this result void.
    const quint64 startedAt = m_changesBegun;
    const http::HttpResponse response = co_await m_client.get(
        m_client.hosts().web + QLatin1Char('/'), {}, {.responseType = http::ResponseType::text});
    if (!alive) {
        co_return BiliSession{};
    }
    const CookieList cookies = extractCookiesFromHeaders(headerPairs(response.headers));
    // Without new cookies nothing is saved and no change is counted, so other running operations
    // stay valid.
    if (cookies.isEmpty()) {
        co_return currentOrEmpty();
    }
    BiliSession session = _mergeCookiesIntoSession(state(), cookies);
    const bool stored = co_await _persistSession(session, startedAt);
    if (!alive) {
        co_return BiliSession{};
    }
    if (!stored) {
        co_return currentOrEmpty();
    }
    co_return session;
}

QCoro::Task<BiliSession> BiliSessionController::refreshSessionFromNav() {
    const auto alive = liveness();
    const std::optional<BiliSession> current = state();
    if (!current || !current->isLoggedIn()) {
        throw BiliSessionException(QStringLiteral("No logged-in Bilibili session available."));
    }
    const quint64 startedAt = m_changesBegun;
    const http::HttpResponse response =
        co_await m_client.get(QStringLiteral("/x/web-interface/nav"));
    if (!alive) {
        co_return *current;
    }
    const QJsonObject envelope = _asMap(jsonBody(response));
    _ensureSuccess(envelope);
    const QJsonObject data = _asMap(envelope.value(QStringLiteral("data")));
    // Only a JSON true passes: a missing field, the number 1 or the text "true" all count as
    // signed out.
    if (data.value(QStringLiteral("isLogin")) != QJsonValue(true)) {
        throw BiliLoginInvalidException(
            QStringLiteral("Current Bilibili cookie is no longer valid."));
    }
    const QJsonObject wbi = _asMap(data.value(QStringLiteral("wbi_img")));

    BiliSession updated = *current;
    // Emptied first, so an answer without a mid does not leave the old one in the updated session.
    updated.mid = std::nullopt;
    if (const auto mid = optionalNumberField(data, QStringLiteral("mid"))) {
        updated.mid = json::truncateToInt64OrThrow(*mid);
    }
    updated.uname = optionalTextField(data, QStringLiteral("uname"));
    updated.face = optionalTextField(data, QStringLiteral("face"));
    updated.imgKey = _extractKeyFromUrl(optionalTextField(wbi, QStringLiteral("img_url")));
    updated.subKey = _extractKeyFromUrl(optionalTextField(wbi, QStringLiteral("sub_url")));

    const bool stored = co_await _persistSession(updated, startedAt);
    if (!alive) {
        co_return *current;
    }
    if (!stored) {
        co_return currentOrEmpty();
    }
    co_return updated;
}

QCoro::Task<BiliSession> BiliSessionController::adoptAuthenticatedSession(BiliSession session) {
    const auto alive = liveness();
    const BiliSession merged =
        _mergeCookiesIntoSession(state(), parseCookieHeader(session.cookie), session);
    // Only the cookie text and buvid3 come from the merge. Everything else is the new session's
    // own, so no profile or key of the former account is carried over.
    BiliSession result = session;
    result.cookie = merged.cookie;
    result.buvid3 = merged.buvid3;
    // Passing the present count lets a sign-in go ahead whatever else is running; operations begun
    // earlier then fail the comparison.
    const bool stored = co_await _persistSession(result, m_changesBegun);
    if (!alive) {
        co_return BiliSession{};
    }
    if (!stored) {
        co_return currentOrEmpty();
    }
    co_return result;
}

QCoro::Task<void> BiliSessionController::clearSession() {
    // Signed out in this run before the store is asked: a deletion it refuses must not leave
    // the session on the screens or its cookie on every request.
    const quint64 change = ++m_changesBegun;
    applyCookieHeader(std::nullopt);
    // Raised before any waiting, so a save still running cannot bring its session back into the
    // state: if it is change 7 and this is 8, 7 > 8 is false.
    m_changeShown = change;
    setState(std::nullopt);
    co_await m_store->clear();
}

std::optional<QString>
BiliSessionController::_extractKeyFromUrl(const std::optional<QString>& url) {
    if (!url || url->isEmpty()) {
        return std::nullopt;
    }
    const QUrl parsed(*url, QUrl::StrictMode);
    if (!parsed.isValid()) {
        throw json::FormatError(QStringLiteral("Invalid URL: ") + parsed.errorString());
    }
    const QString path = parsed.path();
    // Without a slash lastIndexOf gives -1, so the segment starts at 0 and is the whole path. A
    // path ending in a slash gives an empty key, which hasWbiKeys treats as missing.
    const QString segment = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const auto dot = segment.lastIndexOf(QLatin1Char('.'));
    // Cuts the last extension only: /wbi/ab12.png gives ab12 and a.b.png gives a.b. A name whose
    // only dot comes first, such as .png, is kept whole.
    return dot >= 1 ? segment.left(dot) : segment;
}

// Turns a FormatError into the controller's own exception; errors of other types pass through
// unchanged.
QJsonObject BiliSessionController::_asMap(const QJsonValue& value) {
    try {
        return asStringKeyedMap(value);
    } catch (const json::FormatError&) {
        throw BiliSessionException(QStringLiteral("Unexpected response format."));
    }
}

void BiliSessionController::_ensureSuccess(const QJsonObject& map) {
    const BiliEnvelopeStatus status = readEnvelopeStatus(map);
    if (status.isSuccess()) {
        return;
    }
    // This code gets its own type because bootstrap signs out on that type alone and keeps the
    // session after other failures.
    if (status.code == kLoginInvalidCode) {
        throw BiliLoginInvalidException(status.messageOrDefault());
    }
    throw BiliSessionException(status.messageOrDefault());
}

} // namespace varnette::app
