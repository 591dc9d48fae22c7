/*
 * Splits a typed web address into scheme and remainder, joins them again and checks the result.
 * Parsing and composing both fall back to https, and the check works on the trimmed form.
 */
#include "app/feature/setting/domain/url_text_input.h"

#include <QRegularExpression>
#include <QUrl>

namespace varnette::app {

namespace {

const QRegularExpression& leadingScheme() {
    static const QRegularExpression pattern(QStringLiteral("^[a-zA-Z][a-zA-Z0-9+.-]*://"));
    return pattern;
}

QString candidateScheme(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    return url.isValid() ? url.scheme().toLower() : QString();
}

} // namespace

// Trimming comes first, so slashes followed by blanks are removed too: "/dav// " becomes "/dav".
QString normalizeWebAddress(const QString& value) {
    QString text = value.trimmed();
    static const QRegularExpression trailing(QStringLiteral("/+$"));
    text.replace(trailing, QString());
    return text;
}

ParsedHttpUrl parseHttpUrl(const QString& value) {
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty()) {
        return {QStringLiteral("https"), QString()};
    }
    const QString candidate = candidateScheme(trimmed);
    if (candidate == QLatin1String("https") || candidate == QLatin1String("http")) {
        const QString prefix = candidate + QStringLiteral("://");
        if (trimmed.startsWith(prefix)) {
            return {candidate, trimmed.mid(prefix.size())};
        }
        QString remainder = trimmed;
        remainder.replace(leadingScheme(), QString());
        return {candidate, remainder};
    }
    return {QStringLiteral("https"), trimmed};
}

QString composeHttpUrl(const QString& remainder, const QString& scheme) {
    QString rest = remainder.trimmed();
    if (rest.isEmpty()) {
        return QString();
    }
    const QString used = scheme == QLatin1String("http") ? scheme : QStringLiteral("https");
    // A scheme pasted into the remainder is dropped in favour of the chosen one, so it does not
    // appear twice.
    rest.replace(leadingScheme(), QString());
    return used + QStringLiteral("://") + rest;
}

// An empty address counts as valid, so callers that need one must test for it. The part between
// the second and third slash is the authority; searching it for "@" also catches an empty user
// name, where userInfo() is empty, while an "@" later in the path is allowed.
bool isValidHttpUrl(const QString& value) {
    const QString text = normalizeWebAddress(value);
    if (text.isEmpty()) {
        return true;
    }
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // QUrl refuses a port that is not a number, so such an address is invalid here.
    return url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http")) &&
           !url.host().isEmpty() && url.userInfo().isEmpty() &&
           !text.section(QLatin1Char('/'), 2, 2).contains(QLatin1Char('@'));
}

} // namespace varnette::app
