/*
 * Talks to the passport endpoints for QR-code login and logout. generateQrCode yields the key that
 * pollQrCode takes; once a poll reports the confirmed code, the session is put together from that
 * response's cookies. The same session is what logout later needs. The login calls throw when the
 * envelope reports a failure, whereas logout turns standard exceptions into an unsuccessful
 * result.
 */
#include "app/feature/auth/data/bili_auth_repository.h"

#include "app/core/bili/bili_cookies.h"
#include "app/core/bili/bili_json_fields.h"
#include "app/core/bili/bili_query.h"
#include "app/core/bili/bili_request_options.h"
#include "app/feature/auth/data/bili_auth_exception.h"
#include "platform/http/http_body.h"
#include "platform/json/checked_number.h"
#include "platform/json/json_errors.h"
#include "platform/json/json_reader.h"
#include "platform/json/qt_json_conversion.h"

#include <QStringList>
#include <exception>
#include <utility>

namespace varnette::app {

namespace {

const QString kUnexpectedFormat = QStringLiteral("Unexpected response format.");

// A body held as anything but JSON becomes Undefined, which passportMap then rejects as an
// unexpected format.
QJsonValue passportJsonBody(const http::HttpResponse& response) {
    if (const auto* value = std::get_if<QJsonValue>(&response.data)) {
        return *value;
    }
    return QJsonValue(QJsonValue::Undefined);
}

// A missing code reads as -1, so it is taken for a failure and not for the success code 0.
int passportCode(const QJsonObject& map) {
    const std::optional<double> code = optionalNumberField(map, QStringLiteral("code"));
    return code ? static_cast<int>(json::truncateToInt64OrThrow(*code)) : -1;
}

// Unwraps the envelope: a non-zero code throws with the server's message, and code 0 gives the
// inner `data` object.
QJsonObject ensurePassportSuccess(const http::HttpResponse& response) {
    const QJsonObject envelope = passportMap(passportJsonBody(response));
    if (passportCode(envelope) != 0) {
        throw BiliAuthException(optionalTextField(envelope, QStringLiteral("message"))
                                    .value_or(QStringLiteral("Request failed.")));
    }
    // Missing `data` is Undefined, so it fails with the format error even when the code is 0.
    return passportMap(envelope.value(QStringLiteral("data")));
}

// A list keeps repeated names apart, which matters because Set-Cookie comes once per cookie.
QList<std::pair<QString, QString>> passportHeaderPairs(const http::HttpHeaders& headers) {
    QList<std::pair<QString, QString>> pairs;
    for (const auto& entry : headers.entries()) {
        pairs.append({entry.name, entry.value});
    }
    return pairs;
}

// The first match wins, names are case-sensitive, and an absent cookie gives an empty string.
QString cookieNamed(const CookieList& cookies, QLatin1String name) {
    for (const auto& [cookieName, value] : cookies) {
        if (cookieName == name) {
            return value;
        }
    }
    return {};
}

// A blank, absent or non-JSON body is no object; valid JSON that is no object is a failure.
std::optional<QJsonObject> tryPassportMap(const QString& body) {
    if (body.trimmed().isEmpty()) {
        return std::nullopt;
    }
    json::Value parsed;
    // Only the parsing is guarded, so the exception of passportMap for JSON such as `[1]` still
    // reaches the caller.
    try {
        parsed = json::parse(QStringView(body));
    } catch (const json::FormatError&) {
        return std::nullopt;
    }
    return passportMap(json::toQJsonValue(parsed));
}

// Decides when the body is no JSON object: a Set-Cookie header that names one of the three session
// cookies counts as no recognised success, and a response without one counts as logged out.
LogoutResult logoutFromHeaders(const http::HttpResponse& response) {
    for (const QString& value : response.headerValues(u"set-cookie")) {
        if (value.contains(QLatin1String("SESSDATA=")) ||
            value.contains(QLatin1String("bili_jct=")) ||
            value.contains(QLatin1String("DedeUserID="))) {
            return {false, QStringLiteral("退出接口未返回可识别的成功结果")};
        }
    }
    return {true, std::nullopt};
}

} // namespace

QJsonObject passportMap(const QJsonValue& value) {
    if (!value.isObject()) {
        throw BiliAuthException(kUnexpectedFormat);
    }
    return value.toObject();
}

BiliAuthRepository::BiliAuthRepository(BiliClient& client)
    : m_client(client) {}

QString BiliAuthRepository::homePageAddress() {
    return QStringLiteral("https://www.bilibili.com");
}

// A missing field becomes an empty string here instead of an exception.
QCoro::Task<BiliQrCodeSession> BiliAuthRepository::generateQrCode() {
    const http::HttpResponse response = co_await m_client.get(
        m_client.hosts().passport + QStringLiteral("/x/passport-login/web/qrcode/generate"));
    const QJsonObject data = ensurePassportSuccess(response);
    co_return BiliQrCodeSession{
        optionalTextField(data, QStringLiteral("url")).value_or(QString()),
        optionalTextField(data, QStringLiteral("qrcode_key")).value_or(QString())};
}

// The key is taken by value so that it lives in the coroutine frame across the await; a reference
// could dangle.
QCoro::Task<PollQrCodeResult> BiliAuthRepository::pollQrCode(QString qrcodeKey) {
    const BiliQuery query{{QStringLiteral("qrcode_key"), qrcodeKey}};
    const http::HttpResponse response = co_await m_client.get(
        m_client.hosts().passport + QStringLiteral("/x/passport-login/web/qrcode/poll"), query);
    const QJsonObject data = ensurePassportSuccess(response);
    PollQrCodeResult result;
    // There are two codes: the envelope's says whether the request worked, this one in `data` how
    // far the login has come. An envelope code of 0 with any unconfirmed code here is a normal
    // result without a session.
    result.code = passportCode(data);
    result.message = optionalTextField(data, QStringLiteral("message"))
                         .value_or(QStringLiteral("Unknown login state"));
    if (result.code != qr_poll_codes::confirmed) {
        co_return result;
    }
    const CookieList cookies = extractCookiesFromHeaders(passportHeaderPairs(response.headers));
    BiliSession session;
    session.sessData = cookieNamed(cookies, QLatin1String("SESSDATA"));
    session.biliJct = cookieNamed(cookies, QLatin1String("bili_jct"));
    session.dedeUserId = cookieNamed(cookies, QLatin1String("DedeUserID"));
    // A confirmed login without usable cookies throws, so the caller does not get a confirmed
    // result with an incomplete session.
    if (!session.isLoggedIn()) {
        throw BiliAuthException(QStringLiteral("Login succeeded, but cookies are missing."));
    }
    session.refreshToken =
        optionalTextField(data, QStringLiteral("refresh_token")).value_or(QString());
    // Built from all extracted cookies, not just the three above; sendLogout sends this text back
    // as its Cookie header.
    session.cookie = buildCookieHeader(cookies);
    result.session = std::move(session);
    co_return result;
}

QCoro::Task<LogoutResult> BiliAuthRepository::logout(BiliSession session) {
    // Without a login there is nothing to end, so no request is sent.
    if (!session.isLoggedIn()) {
        co_return LogoutResult{false, QStringLiteral("当前没有可注销的登录态")};
    }
    try {
        // The await has to be inside the try: the exceptions of sendLogout surface there and
        // become a failed result carrying their message.
        co_return co_await sendLogout(std::move(session));
    } catch (const std::exception& error) {
        co_return LogoutResult{false, QString::fromUtf8(error.what())};
    }
}

QCoro::Task<LogoutResult> BiliAuthRepository::sendLogout(BiliSession session) {
    // The form repeats the bili_jct value as biliCSRF, next to the Cookie header set below.
    const http::HttpBody body =
        http::HttpBody::form({{QStringLiteral("biliCSRF"), session.biliJct},
                              {QStringLiteral("gourl"), homePageAddress()}});
    BiliRequestOptions options;
    options.headers.set(QStringLiteral("Cookie"), session.cookie);
    // Asks for text because the reply may not be JSON; tryPassportMap parses it, and otherwise the
    // headers decide.
    options.responseType = http::ResponseType::text;
    options.contentType = QStringLiteral("application/x-www-form-urlencoded");
    const http::HttpResponse response = co_await m_client.post(
        m_client.hosts().passport + QStringLiteral("/login/exit/v2"), body, options);
    const std::optional<QJsonObject> map = tryPassportMap(response.bodyText());
    if (!map) {
        co_return logoutFromHeaders(response);
    }
    const int code = passportCode(*map);
    const QJsonValue status = map->value(QStringLiteral("status"));
    // An absent or null status counts as false, while a number or string throws. Success needs
    // both parts: code 0 with status true succeeds, but code 0 without a status ends in the
    // failure result below.
    if (status.isBool() || status.isNull() || status.isUndefined()) {
        if (code == 0 && status.toBool(false)) {
            co_return LogoutResult{true, std::nullopt};
        }
    } else {
        throw json::TypeError(QStringLiteral("\"status\" is not a boolean."));
    }
    co_return LogoutResult{false, optionalTextField(*map, QStringLiteral("message"))
                                      .value_or(QStringLiteral("退出登录失败"))};
}

} // namespace varnette::app
