#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

namespace varnette::http {

struct HttpHeader {
    QString name{};
    QString value{};

    bool operator==(const HttpHeader&) const = default;
};

// Header fields in the order they were given. Names compare without regard to letter case;
// a name may repeat (Set-Cookie does). Values are the header bytes read as Latin-1, so any
// byte survives the round trip.
class HttpHeaders {
public:
    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<HttpHeader> entries);

    const QList<HttpHeader>& entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }
    qsizetype size() const { return m_entries.size(); }

    bool contains(QStringView name) const;
    // The first value of `name`, when there is one.
    std::optional<QString> value(QStringView name) const;
    QStringList values(QStringView name) const;
    // The distinct names, each in the spelling of its first entry.
    QStringList names() const;

    // Appends a value and keeps the earlier ones of the same name.
    void add(QString name, QString value);
    // Replaces every value of `name` with this one, in the place of the first and in this
    // spelling of the name.
    void set(QString name, QString value);
    void remove(QStringView name);

    // Each name that `later` holds replaces all values of that name here, whatever the letter
    // case; the later spelling and values win.
    HttpHeaders mergedWith(const HttpHeaders& later) const;
    HttpHeaders with(QString name, QString value) const;
    HttpHeaders without(QStringView name) const;

    // One "Name: value" per line, credential values masked.
    QString toString() const;

    bool operator==(const HttpHeaders&) const = default;

private:
    QList<HttpHeader> m_entries;
};

} // namespace varnette::http
