#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <chrono>
#include <optional>

namespace varnette::fakes {

using RawHeaders = QList<QPair<QByteArray, QByteArray>>;

// One query parameter as it came and as a server decodes it ("+" as a space, then %XX).
struct QueryItem {
    QByteArray rawName{};
    QByteArray rawValue{};
    QString name{};
    QString value{};

    bool operator==(const QueryItem&) const = default;
};

struct RecordedRequest {
    QByteArray method{};
    // The path as sent, still percent-encoded, without the query.
    QByteArray path{};
    QByteArray rawQuery{};
    QList<QueryItem> query{};
    RawHeaders headers{};
    QByteArray body{};

    // The first value of the header (any letter case), when there is one.
    std::optional<QByteArray> header(QByteArrayView name) const;
    QList<QByteArray> headerValues(QByteArrayView name) const;
    std::optional<QString> queryValue(QStringView name) const;

    QString toString() const;
    bool operator==(const RecordedRequest&) const = default;
};

// A scripted answer.
struct FakeResponse {
    int status = 200;
    // Sent in this order; a name may repeat. Content-Length is added unless given.
    RawHeaders headers{};
    QByteArray body{};
    // A wait before the status line.
    std::chrono::milliseconds headerDelay{0};
    // With chunkSize > 0 the body goes out in pieces of that size, the first with the
    // headers and each further one after chunkDelay.
    qsizetype chunkSize = 0;
    std::chrono::milliseconds chunkDelay{0};
    // Closes the connection after this many body bytes, with Content-Length still the
    // size of the whole body.
    std::optional<qsizetype> closeAfterBodyBytes{};
    // Never answers, and the connection stays open.
    bool neverAnswer = false;

    static FakeResponse text(QByteArray body, int status = 200,
                             QByteArray contentType = "text/plain; charset=utf-8");
    static FakeResponse json(QByteArray body, int status = 200);
    FakeResponse withHeader(QByteArray name, QByteArray value) const;

    QString toString() const;
    bool operator==(const FakeResponse&) const = default;
};

} // namespace varnette::fakes
