#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace varnette::http {

struct Parameter {
    QString name{};
    QString value{};

    bool operator==(const Parameter&) const = default;
};

// Kept in the order given; a name may repeat.
using QueryParameters = QList<Parameter>;
using FormFields = QList<Parameter>;

// UTF-8, every byte except the RFC 3986 unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX.
// QUrlQuery would leave "+" as it is, which servers read as a space.
QByteArray percentEncode(QStringView text);

// "name=value&..." with names and values percent-encoded; a space becomes "%20".
QByteArray encodeQuery(const QueryParameters& parameters);

// application/x-www-form-urlencoded: as a query, but a space becomes "+".
QByteArray encodeForm(const FormFields& fields);

// Appends the parameters to an address that may already hold a query of its own. That
// query is kept byte for byte (QUrl::setQuery would replace it); a fragment is dropped,
// since it is never sent.
QString appendQuery(QString address, const QueryParameters& parameters);

} // namespace varnette::http
