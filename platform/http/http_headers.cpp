/*
 * Keeps header fields in one ordered list where a name may repeat, and finds them by scanning it
 * without regard to letter case. `contains` rests on `value`, and `set` rests on `mergedWith`, so
 * replacing one header and merging two sets follow the same rule. `with` and `without` change a
 * copy and leave the object they are called on as it was.
 */
#include "platform/http/http_headers.h"

#include "platform/http/header_log_format.h"

namespace varnette::http {

namespace {

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

HttpHeaders::HttpHeaders(std::initializer_list<HttpHeader> entries)
    : m_entries(entries) {}

bool HttpHeaders::contains(QStringView name) const {
    return value(name).has_value();
}

std::optional<QString> HttpHeaders::value(QStringView name) const {
    for (const auto& entry : m_entries) {
        if (sameName(entry.name, name)) {
            return entry.value;
        }
    }
    return std::nullopt;
}

QStringList HttpHeaders::values(QStringView name) const {
    QStringList result;
    for (const auto& entry : m_entries) {
        if (sameName(entry.name, name)) {
            result.append(entry.value);
        }
    }
    return result;
}

QStringList HttpHeaders::names() const {
    QStringList result;
    for (const auto& entry : m_entries) {
        if (!result.contains(entry.name, Qt::CaseInsensitive)) {
            result.append(entry.name);
        }
    }
    return result;
}

void HttpHeaders::add(QString name, QString value) {
    m_entries.append({std::move(name), std::move(value)});
}

// The single new entry is merged in as a set of its own. `mergedWith` builds a fresh list, so
// assigning its result back to this object does not disturb the entries it reads.
void HttpHeaders::set(QString name, QString value) {
    HttpHeaders replacement;
    replacement.add(std::move(name), std::move(value));
    *this = mergedWith(replacement);
}

void HttpHeaders::remove(QStringView name) {
    m_entries.removeIf([name](const HttpHeader& entry) { return sameName(entry.name, name); });
}

// Merging [A: 1, B: 2, a: 3] with [a: 9, C: 4] gives [a: 9, B: 2, C: 4]: the new value takes the
// place of the first A, the second one is dropped and C goes to the end.
HttpHeaders HttpHeaders::mergedWith(const HttpHeaders& later) const {
    HttpHeaders result;
    QStringList replaced;
    for (const auto& entry : m_entries) {
        if (!later.contains(entry.name)) {
            result.m_entries.append(entry);
            continue;
        }
        // All newer values of this name went in at its first entry, so a further old entry must
        // add nothing, or they would appear twice.
        if (replaced.contains(entry.name, Qt::CaseInsensitive)) {
            continue;
        }
        replaced.append(entry.name);
        for (const auto& newer : later.m_entries) {
            if (sameName(newer.name, entry.name)) {
                result.m_entries.append(newer);
            }
        }
    }
    for (const auto& newer : later.m_entries) {
        if (!contains(newer.name)) {
            result.m_entries.append(newer);
        }
    }
    return result;
}

HttpHeaders HttpHeaders::with(QString name, QString value) const {
    HttpHeaders copy = *this;
    copy.set(std::move(name), std::move(value));
    return copy;
}

HttpHeaders HttpHeaders::without(QStringView name) const {
    HttpHeaders copy = *this;
    copy.remove(name);
    return copy;
}

QString HttpHeaders::toString() const {
    return formatHeadersForLog(*this);
}

} // namespace varnette::http
