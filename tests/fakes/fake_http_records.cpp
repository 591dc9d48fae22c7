/*
 * Looks up values in a recorded request, builds scripted responses and describes both as text.
 * Lookups scan the lists in order of arrival, so the first match wins where a name repeats. The
 * response builders all go through one factory and return new values that the caller can refine.
 */
#include "tests/fakes/fake_http_records.h"

#include <QStringList>

namespace varnette::fakes {

std::optional<QByteArray> RecordedRequest::header(QByteArrayView name) const {
    const auto values = headerValues(name);
    return values.isEmpty() ? std::nullopt : std::optional(values.first());
}

// Repeated headers keep their order, and a missing one gives an empty list, which header() turns
// into no value.
QList<QByteArray> RecordedRequest::headerValues(QByteArrayView name) const {
    QList<QByteArray> values;
    for (const auto& [headerName, value] : headers) {
        if (headerName.compare(name, Qt::CaseInsensitive) == 0) {
            values.append(value);
        }
    }
    return values;
}

// Compares the decoded name, with letter case. A parameter sent without a value gives an empty
// string, not an absent one.
std::optional<QString> RecordedRequest::queryValue(QStringView name) const {
    for (const auto& item : query) {
        if (item.name == name) {
            return item.value;
        }
    }
    return std::nullopt;
}

QString RecordedRequest::toString() const {
    QStringList headerLines;
    for (const auto& [name, value] : headers) {
        headerLines.append(QString::fromLatin1(name + ": " + value));
    }
    // All values go into a single arg() call because the path may hold percent escapes, which
    // chained calls could take for placeholders.
    return QStringLiteral("RecordedRequest(%1 %2?%3, headers: [%4], body: %5 bytes)")
        .arg(QString::fromLatin1(method), QString::fromLatin1(path), QString::fromLatin1(rawQuery),
             headerLines.join(QStringLiteral("; ")), QString::number(body.size()));
}

FakeResponse FakeResponse::text(QByteArray body, int status, QByteArray contentType) {
    FakeResponse response;
    response.status = status;
    response.headers.append({"Content-Type", std::move(contentType)});
    response.body = std::move(body);
    return response;
}

FakeResponse FakeResponse::json(QByteArray body, int status) {
    return text(std::move(body), status, "application/json; charset=utf-8");
}

// Appends without replacing a header of the same name. The original stays unchanged, so calls can
// be chained on a temporary.
FakeResponse FakeResponse::withHeader(QByteArray name, QByteArray value) const {
    FakeResponse copy = *this;
    copy.headers.append({std::move(name), std::move(value)});
    return copy;
}

QString FakeResponse::toString() const {
    return QStringLiteral("FakeResponse(%1, %2 headers, body: %3 bytes, headerDelay: %4 ms, "
                          "chunkSize: %5, chunkDelay: %6 ms, closeAfter: %7, neverAnswer: %8)")
        .arg(QString::number(status), QString::number(headers.size()), QString::number(body.size()),
             QString::number(headerDelay.count()), QString::number(chunkSize),
             QString::number(chunkDelay.count()),
             closeAfterBodyBytes ? QString::number(*closeAfterBodyBytes) : QStringLiteral("-"),
             neverAnswer ? QStringLiteral("true") : QStringLiteral("false"));
}

} // namespace varnette::fakes
