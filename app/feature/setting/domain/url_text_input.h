#pragma once

#include <QString>

// The text rules of the address field: an http or https address edited as a scheme and the
// rest of the address.
namespace varnette::app {

struct ParsedHttpUrl {
    QString scheme; // "https" or "http"
    QString remainder;

    friend bool operator==(const ParsedHttpUrl&, const ParsedHttpUrl&) = default;
};

// Splits a whole address; a text without an http(s) scheme keeps "https" and stays whole.
ParsedHttpUrl parseHttpUrl(const QString& value);
// The chosen scheme ("https" unless "http"), "://" and the remainder without a typed scheme;
// blanks give "".
QString composeHttpUrl(const QString& remainder, const QString& scheme);
// "" is valid; otherwise an http(s) address with a host, a numeric port if any, and no
// user-info (credentials in the address would be stored and shown in the clear).
bool isValidHttpUrl(const QString& value);
// Trimmed, every trailing "/" removed; never adds a scheme.
QString normalizeWebAddress(const QString& value);

} // namespace varnette::app
