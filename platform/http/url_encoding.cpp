/*
 * Builds percent-encoded queries and form bodies from ordered pairs, and attaches a query to an
 * address. Both encoders run through encodePairs and differ in how a space is written; appendQuery
 * uses the query form.
 */
#include "platform/http/url_encoding.h"

namespace varnette::http {

namespace {

QByteArray encodePairs(const QList<Parameter>& pairs, bool spaceAsPlus) {
    QByteArray result;
    for (const auto& pair : pairs) {
        // Each pair adds at least "=", so the result is empty only before the first one; two blank
        // pairs give "=&=".
        if (!result.isEmpty()) {
            result += '&';
        }
        if (spaceAsPlus) {
            // Spaces survive the encoding so that they can be written as "+"; a real "+"
            // is encoded as %2B first.
            result += pair.name.toUtf8().toPercentEncoding(" ").replace(' ', '+');
            result += '=';
            result += pair.value.toUtf8().toPercentEncoding(" ").replace(' ', '+');
        } else {
            result += percentEncode(pair.name);
            result += '=';
            result += percentEncode(pair.value);
        }
    }
    return result;
}

} // namespace

QByteArray percentEncode(QStringView text) {
    return text.toUtf8().toPercentEncoding();
}

QByteArray encodeQuery(const QueryParameters& parameters) {
    return encodePairs(parameters, false);
}

QByteArray encodeForm(const FormFields& fields) {
    return encodePairs(fields, true);
}

QString appendQuery(QString address, const QueryParameters& parameters) {
    // Cut first, so that a "?" inside the fragment is not mistaken for a query.
    const auto fragment = address.indexOf(QLatin1Char('#'));
    if (fragment >= 0) {
        address.truncate(fragment);
    }
    if (parameters.isEmpty()) {
        return address;
    }
    // With x=1 appended, "a" and "a?" both become "a?x=1", and "a?b=2" becomes "a?b=2&x=1".
    if (!address.contains(QLatin1Char('?'))) {
        address += QLatin1Char('?');
    } else if (!address.endsWith(QLatin1Char('?')) && !address.endsWith(QLatin1Char('&'))) {
        address += QLatin1Char('&');
    }
    return address + QString::fromLatin1(encodeQuery(parameters));
}

} // namespace varnette::http
