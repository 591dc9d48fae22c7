/*
 * Drives HttpClient over loopback connections to a FakeHttpServer and checks both ends: what the
 * server recorded of a request, and what the client returned or failed with. A test usually queues
 * a reply for a method and path, sends the request through await, or failureOf where it should
 * fail, and then reads server.requests(). Most tests run a table of cases through one client, so
 * client-wide headers and recorded requests carry over from case to case within a test. The last
 * test turns to the byte ranges of the server's static bodies.
 */
#include "tests/platform/http/http_test_support.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace varnette::http;
using namespace varnette::http::test;
using varnette::fakes::FakeHttpServer;
using varnette::fakes::FakeResponse;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() {
        // Answers requests that have no reply of their own, so tests that only look at what was
        // sent need not queue one.
        server.setFallback([](const auto&) { return FakeResponse::text("ok"); });
    }

    // Must stay declared before the client, whose options are made from the running server;
    // members are destroyed in reverse, so the client also goes first.
    FakeHttpServer server;
    HttpClient client{optionsFor(server)};
};

} // namespace

TEST_F(HttpClientTest, OwnQueryIsKeptAndParametersAreAppendedInOrderAndEncoded) {
    struct Case {
        QString path;
        QueryParameters query;
        QByteArray expectedPath;
        QByteArray expectedQuery;
    };
    // What the path already carries is not encoded again: %2B stays and does not become %252B.
    // Parameters are encoded strictly, so "x+y z" becomes x%2By%20z, because a bare plus may be
    // read as a space. The repeated name "a" keeps both values in order, a path without a leading
    // slash gains one, and a path ending in "?" takes its first parameter without "&".
    const Case cases[] = {
        {"/search?keyword=a%26b&x=%2B",
         {{"z", "1"}, {"a", "x+y z"}, {"m", "中"}, {"a", "again"}},
         "/search",
         "keyword=a%26b&x=%2B&z=1&a=x%2By%20z&m=%E4%B8%AD&a=again"},
        {"plain", {{"k", "~._-*"}}, "/plain", "k=~._-%2A"},
        {"/ends?", {{"k", "v"}}, "/ends", "k=v"},
        {"/no-params?kept=%20", {}, "/no-params", "kept=%20"},
        {server.url(u"/absolute"), {{"k", "v"}}, "/absolute", "k=v"},
    };
    for (const auto& c : cases) {
        await(client.get(c.path, c.query));
        // Has to stop the test, since last() must not be called on an empty list.
        ASSERT_FALSE(server.requests().isEmpty());
        const auto& recorded = server.requests().last();
        EXPECT_EQ(recorded.path, c.expectedPath) << c.path.toStdString();
        EXPECT_EQ(recorded.rawQuery, c.expectedQuery) << c.path.toStdString();
    }
    // Decoding returns the original text, taken from the first of the two parameters named "a".
    EXPECT_EQ(server.requests().first().queryValue(u"a"), QString("x+y z"));
}

TEST_F(HttpClientTest, BaseAddressWithAPathOfItsOwnKeepsIt) {
    // The base ends in a slash and the request path starts with one; they must meet as a single
    // slash. Plain URL resolution would let a path with a leading slash replace the base path.
    HttpClient dav({.baseUrl = server.url(u"/remote.php/dav/")});
    await(dav.get("/varnette/a b.json"));
    EXPECT_EQ(server.requests().last().path, "/remote.php/dav/varnette/a%20b.json");
}

TEST_F(HttpClientTest, BodiesAreEncodedByKindAndCustomVerbsAreSent) {
    struct Case {
        HttpRequest request;
        QByteArray expectedBody;
        QByteArray expectedContentType;
    };
    // Form bodies write a space as "+", unlike the query above with its %20, so a real plus must
    // become %2B in both.
    const Case cases[] = {
        {{.method = "POST",
          .path = "/form",
          .body = HttpBody::form({{"msg", "hello world"}, {"plus", "a+b"}, {"csrf", "x&y=z"}})},
         "msg=hello+world&plus=a%2Bb&csrf=x%26y%3Dz",
         "application/x-www-form-urlencoded"},
        {{.method = "PUT", .path = "/json", .body = HttpBody::json(QJsonObject{{"a", 1}})},
         R"({"a":1})",
         "application/json"},
        {{.method = "PROPFIND",
          .path = "/dav/",
          .body = HttpBody::bytes("<propfind/>"),
          .headers = {{"Depth", "1"}, {"Content-Type", "application/xml"}}},
         "<propfind/>",
         "application/xml"},
        {{.method = "MKCOL", .path = "/dav/new/"}, "", ""},
        // The request's own Content-Type wins over the one the body implies.
        {{.method = "POST",
          .path = "/form",
          .body = HttpBody::form({{"a", "b"}}),
          .headers = {{"content-type", "application/x-www-form-urlencoded; charset=UTF-8"}}},
         "a=b",
         "application/x-www-form-urlencoded; charset=UTF-8"},
    };
    // Set for the whole client, so the table shows the order of precedence: the form's implied
    // type beats this one, and a request's own header beats the implied type.
    client.setHeader("Content-Type", "application/json");
    for (const auto& c : cases) {
        await(client.request(c.request));
        const auto& recorded = server.requests().last();
        EXPECT_EQ(recorded.method, c.request.method);
        EXPECT_EQ(recorded.body, c.expectedBody) << c.request.method.constData();
        // The MKCOL case has no body and leaves its content type open.
        if (!c.expectedContentType.isEmpty()) {
            EXPECT_EQ(recorded.header("Content-Type"), c.expectedContentType);
        }
    }
    // The third request is the PROPFIND, whose extra header must arrive beside the content type.
    EXPECT_EQ(server.requests()[2].header("Depth"), "1");
}

TEST_F(HttpClientTest, PerRequestHeadersReplaceBaseHeadersWhateverTheLetterCase) {
    client.setHeader("User-Agent", "base-agent");
    client.setHeader("Referer", "https://example.invalid/");

    await(client.request(HttpRequest{.path = "/h"}.withHeader("user-agent", "mine")));

    const auto& recorded = server.requests().last();
    // The whole list is compared, because a second line with the base value would go unnoticed if
    // only one value were read.
    EXPECT_EQ(recorded.headerValues("User-Agent"), QList<QByteArray>{"mine"});
    EXPECT_EQ(recorded.header("Referer"), "https://example.invalid/");
}

TEST_F(HttpClientTest, RepeatedSetCookieHeadersArriveAsSeparateValues) {
    // Both values contain a comma inside the date, so once joined with commas they could not be
    // split reliably.
    const QString first = "SESSDATA=abc; Expires=Wed, 21 Oct 2026 07:28:00 GMT; Path=/";
    const QString second = "bili_jct=def; expires=Thu, 22 Oct 2026 07:28:00 GMT; HttpOnly";
    server.enqueue("GET", "/cookies",
                   FakeResponse::text("ok")
                       .withHeader("Set-Cookie", first.toLatin1())
                       .withHeader("set-cookie", second.toLatin1())
                       .withHeader("Vary", "Origin")
                       .withHeader("Vary", "Accept"));

    const auto response = await(client.get("/cookies"));

    EXPECT_EQ(response.headerValues(u"SET-COOKIE"), (QStringList{first, second}));
    // Asking for a single value gives the first cookie, not a joined text.
    EXPECT_EQ(response.header(u"set-cookie"), first);
    // Other repeated names come joined, as HTTP allows for them.
    EXPECT_EQ(response.header(u"vary"), QString("Origin, Accept"));
}

TEST_F(HttpClientTest, ServerCookiesAreNeverSentBackOnlyOurOwnCookieHeader) {
    // With these attributes a cookie store would send both cookies to /next: they cover every path
    // and one lasts an hour.
    server.enqueue("GET", "/login",
                   FakeResponse::text("ok")
                       .withHeader("Set-Cookie", "server=1; Path=/")
                       .withHeader("Set-Cookie", "other=2; Path=/; Max-Age=3600"));
    await(client.get("/login"));
    await(client.get("/next"));
    client.setHeader("Cookie", "mine=1");
    await(client.get("/next"));

    // Guards the indexing below. Request 1 follows the login, and request 2 follows the setting of
    // our own header.
    ASSERT_EQ(server.requests().size(), 3);
    EXPECT_FALSE(server.requests()[1].header("Cookie").has_value());
    EXPECT_EQ(server.requests()[2].headerValues("Cookie"), QList<QByteArray>{"mine=1"});

    // The header was set as "Cookie"; removing it must ignore letter case as well.
    client.removeHeader(u"cookie");
    await(client.get("/next"));
    EXPECT_FALSE(server.requests()[3].header("Cookie").has_value());
}

TEST_F(HttpClientTest, StatusOutsideSuccessFailsWithTheResponseUnlessAnyStatusIsAccepted) {
    for (const int status : {404, 412, 500}) {
        server.enqueue("GET", "/fail", FakeResponse::json(R"({"code":-412})", status));
        const auto error = failureOf(client.get("/fail"));
        // Has to stop the test, as the lines below read the error through the optional.
        ASSERT_TRUE(error.has_value()) << status;
        EXPECT_EQ(error->kind(), HttpErrorKind::badResponse);
        EXPECT_TRUE(error->message().contains(QString::number(status)))
            << error->message().toStdString();
        ASSERT_TRUE(error->response().has_value());
        EXPECT_EQ(error->response()->status, status);
        EXPECT_EQ(error->response()->body, R"({"code":-412})");
        // The error carries the decoded body as well as the raw bytes, so a caller can read the
        // service's own code from a failed reply.
        EXPECT_EQ(std::get<QJsonValue>(error->response()->data)["code"].toInt(), -412);
    }

    server.enqueue("GET", "/fail", FakeResponse::text("gone", 410));
    // With acceptAnyStatus the same kind of reply comes back as an ordinary response, and the
    // caller has to look at the status.
    const auto response = await(client.request({.path = "/fail", .acceptAnyStatus = true}));
    EXPECT_EQ(response.status, 410);
    EXPECT_EQ(response.data, HttpData(QString("gone")));
}

TEST_F(HttpClientTest, BodyIsDecodedByResponseTypeAndDeclaredContentType) {
    struct Case {
        QByteArray contentType;
        QByteArray body;
        ResponseType type;
        HttpData expected;
    };
    // JSON is decoded only if it was asked for, declared and valid; a "+json" suffix counts as
    // declared, and a bare 42 is valid. Text follows the declared charset, so the single byte 0xe9
    // in ISO-8859-1 becomes "é". The binary case gives its length because its first byte is zero
    // and would end a C string.
    const Case cases[] = {
        {"application/json; charset=utf-8", R"({"code":0})", ResponseType::json,
         QJsonValue(QJsonObject{{"code", 0}})},
        {"application/problem+json", "[1]", ResponseType::json, QJsonValue(QJsonArray{1})},
        {"application/json", "42", ResponseType::json, QJsonValue(42)},
        // Not JSON, or not declared as JSON: the text, so the caller can say what came.
        {"application/json", "<html>busy</html>", ResponseType::json, QString("<html>busy</html>")},
        {"text/html", R"({"code":0})", ResponseType::json, QString(R"({"code":0})")},
        {"application/json", R"({"code":0})", ResponseType::text, QString(R"({"code":0})")},
        {"text/plain; charset=ISO-8859-1", "caf\xe9", ResponseType::text, QString("café")},
        {"application/octet-stream", QByteArray("\x00\xff", 2), ResponseType::bytes,
         QByteArray("\x00\xff", 2)},
    };
    for (const auto& c : cases) {
        server.enqueue("GET", "/body", FakeResponse::text(c.body, 200, c.contentType));
        const auto response = await(client.request({.path = "/body", .responseType = c.type}));
        EXPECT_EQ(response.data, c.expected)
            << c.contentType.constData() << " " << c.body.constData();
    }
}

TEST_F(HttpClientTest, FailuresTellTheUserInChineseWithoutTheHostAndKeepTheDetail) {
    quint16 closedPort = 0;
    {
        // Listening on port 0 lets the system pick a free port. The probe closes at the end of the
        // block, so connecting to that port is refused.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    FakeResponse truncated = FakeResponse::text(QByteArray(1000, 'x'));
    // Announces 1000 bytes and hangs up after 100.
    truncated.closeAfterBodyBytes = 100;
    server.enqueue("GET", "/short", truncated);
    server.enqueue("GET", "/fail", FakeResponse::text("oops", 500));
    server.enqueue("GET", "/moved", FakeResponse::text("", 302).withHeader("Location", "ftp://x/"));
    struct Case {
        QString address;
        HttpErrorKind kind;
        QString text;
    };
    const Case cases[] = {
        {QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort), HttpErrorKind::connectionError,
         "无法连接到服务器，请检查网络连接"},
        {server.url(u"/fail"), HttpErrorKind::badResponse, "服务器返回了错误（500）"},
        {server.url(u"/short"), HttpErrorKind::connectionError, "无法读取服务器的回复"},
        {server.url(u"/moved"), HttpErrorKind::badResponse, "服务器把请求转到了不能访问的地址"},
    };
    for (const auto& c : cases) {
        const auto error = failureOf(client.get(c.address));
        ASSERT_TRUE(error.has_value()) << c.address.toStdString();
        EXPECT_EQ(error->kind(), c.kind) << c.address.toStdString();
        // The exact comparison also proves that the address is absent from the user's text; the
        // detail checked next must contain it.
        EXPECT_EQ(error->message(), c.text) << error->detail().toStdString();
        EXPECT_TRUE(error->detail().contains("127.0.0.1")) << error->detail().toStdString();
    }
    // These two kinds are not provoked in the table above, so their texts are checked directly. A
    // body too large reads to the user like one cut short.
    EXPECT_EQ(failureText(HttpErrorKind::badCertificate), "安全连接失败，无法验证服务器");
    EXPECT_EQ(failureText(HttpErrorKind::bodyTooLarge), "无法读取服务器的回复");
}

TEST_F(HttpClientTest, BodyCutShortIsAConnectionErrorNotAResponse) {
    FakeResponse truncated = FakeResponse::text(QByteArray(1000, 'x'));
    truncated.closeAfterBodyBytes = 100;
    server.enqueue("GET", "/short", truncated);

    const auto error = failureOf(client.get("/short"));

    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->kind(), HttpErrorKind::connectionError);
    // The status line had arrived with success, but the 100 bytes received must not be offered as
    // a response.
    EXPECT_FALSE(error->response().has_value());
}

TEST_F(HttpClientTest, ABodyBeyondTheRequestsLimitFailsBeforeItIsRead) {
    struct Case {
        const char* name;
        qsizetype bodyBytes;
        std::optional<qint64> requestLimit;
        std::optional<HttpErrorKind> expected;
    };
    // The client's own limit is 1,000 bytes; a request may set another.
    const Case cases[] = {
        {"at the limit", 1000, std::nullopt, std::nullopt},
        {"one byte beyond", 1001, std::nullopt, HttpErrorKind::bodyTooLarge},
        {"beyond the client's, within the request's", 5000, 8000, std::nullopt},
        {"beyond the request's", 5000, 4000, HttpErrorKind::bodyTooLarge},
    };
    BaseOptions limited = optionsFor(server);
    // The limit is inclusive: 1000 bytes pass and 1001 fail.
    limited.maxBodyBytes = 1000;
    HttpClient small(limited);
    for (const auto& c : cases) {
        // A body too large sends its first 100 bytes and never the rest: only the announced
        // length can fail it.
        FakeResponse response = FakeResponse::text(QByteArray(c.bodyBytes, 'x'));
        response.chunkSize = 100;
        // The hour exceeds any sensible test run, so a client that counted bytes as they came
        // would hang here instead of failing.
        response.chunkDelay = c.expected ? std::chrono::hours(1) : std::chrono::milliseconds(0);
        server.enqueue("GET", "/large", response);
        // Without a value the client's 1000 applies. A value replaces it in either direction, so
        // 8000 lets 5000 bytes through and 4000 does not.
        auto task = small.request({.path = "/large", .maxBodyBytes = c.requestLimit});
        if (c.expected) {
            // The task is moved because each branch hands it over for good; it must not be used
            // afterwards.
            const auto error = failureOf(std::move(task));
            ASSERT_TRUE(error.has_value()) << c.name;
            EXPECT_EQ(error->kind(), *c.expected) << c.name;
            EXPECT_TRUE(error->detail().contains(QStringLiteral("larger than"))) << c.name;
        } else {
            EXPECT_EQ(await(std::move(task)).body.size(), c.bodyBytes) << c.name;
        }
    }
}

TEST_F(HttpClientTest, InterceptorsRunInOrderAndMayChangeRequestAndResponse) {
    QStringList calls;
    // The callbacks hold the local list by reference while the client outlives it, so each request
    // has to finish before the test returns.
    client.addInterceptor({
        .onRequest =
            [&](RequestOptions& options) {
                calls << "request 1 " + options.url().host();
                options.headers.set("X-Order", "A");
                // Interceptors see the request before it is encoded, so the added parameter ends
                // up behind the request's own: k=v&signed=1.
                options.query.append(Parameter{"signed", "1"});
            },
        .onResponse =
            [&](HttpResponse& response) {
                calls << "response 1";
                response.statusMessage = "seen";
            },
        .onError =
            [&](const HttpException& error) { calls << "error 1 " + toString(error.kind()); },
    });
    client.addInterceptor({
        .onRequest =
            [&](RequestOptions& options) {
                calls << "request 2";
                // Reads what the first interceptor set, under another letter case, and replaces
                // it: "A" becomes "AB".
                options.headers.set("x-order",
                                    options.headers.value(u"X-Order").value_or("") + "B");
            },
        .onResponse = [&](HttpResponse&) { calls << "response 2"; },
        .onError = [&](const HttpException&) { calls << "error 2"; },
    });

    const auto response = await(client.get("/i", {{"k", "v"}}));

    // Responses pass the interceptors in the order of registration too, not in reverse.
    EXPECT_EQ(calls, (QStringList{"request 1 127.0.0.1", "request 2", "response 1", "response 2"}));
    EXPECT_EQ(response.statusMessage, "seen");
    const auto& recorded = server.requests().last();
    EXPECT_EQ(recorded.header("X-Order"), "AB");
    EXPECT_EQ(recorded.rawQuery, "k=v&signed=1");

    calls.clear();
    server.enqueue("GET", "/i", FakeResponse::text("no", 500));
    EXPECT_TRUE(failureOf(client.get("/i")).has_value());
    // A status of 500 skips the response callbacks and calls the error callbacks, again in order;
    // the request callbacks ran as before.
    EXPECT_EQ(calls,
              (QStringList{"request 1 127.0.0.1", "request 2", "error 1 badResponse", "error 2"}));
}

TEST_F(HttpClientTest, StaticBodyAnswersByteRanges) {
    server.serveStatic("/audio", "0123456789", "audio/mp4");
    struct Case {
        QString range;
        int status;
        QByteArray body;
        QString contentRange;
    };
    // The body has ten bytes at positions 0 to 9, and both ends of a range are inclusive, so 2-5
    // means four bytes. "-3" asks for the last three, an end of 100 is cut to 9, and a start of 10
    // lies past the end and gets 416 with just the total size.
    const Case cases[] = {
        {"", 200, "0123456789", ""},
        {"bytes=2-5", 206, "2345", "bytes 2-5/10"},
        {"bytes=7-", 206, "789", "bytes 7-9/10"},
        {"bytes=-3", 206, "789", "bytes 7-9/10"},
        {"bytes=8-100", 206, "89", "bytes 8-9/10"},
        {"bytes=10-", 416, "", "bytes */10"},
    };
    for (const auto& c : cases) {
        // Any status is accepted so that the 416 case comes back as a response to inspect and not
        // as a failure.
        HttpRequest request{
            .path = "/audio", .responseType = ResponseType::bytes, .acceptAnyStatus = true};
        // The first case sends no Range header at all and expects the whole body with status 200.
        if (!c.range.isEmpty()) {
            request.headers.set("Range", c.range);
        }
        const auto response = await(client.request(request));
        EXPECT_EQ(response.status, c.status) << c.range.toStdString();
        EXPECT_EQ(response.body, c.body) << c.range.toStdString();
        // A missing header reads as empty, which is what the case without a range expects.
        EXPECT_EQ(response.header(u"Content-Range").value_or(""), c.contentRange);
    }
}
