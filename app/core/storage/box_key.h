#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>

namespace varnette::app {

// A key of a box: an integer from 0 to 4294967295 or a text of at most 255 UTF-8 bytes.
// Keys outside these limits are refused with BoxKeyError when the key is made, so nothing
// is ever truncated on the way to the file.
class BoxKey {
public:
    static constexpr qint64 kMaxInteger = 0xFFFFFFFFLL;
    static constexpr int kMaxTextBytes = 255;

    BoxKey(qint64 integer);      // NOLINT(google-explicit-constructor): keys read like values
    BoxKey(const QString& text); // NOLINT(google-explicit-constructor)
    BoxKey(const char* text)
        : BoxKey(QString::fromUtf8(text)) {}

    bool isInteger() const { return !m_isText; }
    bool isText() const { return m_isText; }
    // The integer key; 0 for a text key.
    quint32 integer() const { return m_integer; }
    // The text key; empty for an integer key.
    const QString& text() const { return m_text; }

    // The integer in decimal or the text, as written into JSON and messages.
    QString toString() const;

    friend bool operator==(const BoxKey&, const BoxKey&) = default;
    // Integer keys first, in numeric order; then text keys by their UTF-16 code units.
    friend std::strong_ordering operator<=>(const BoxKey& a, const BoxKey& b);

private:
    bool m_isText = false;
    quint32 m_integer = 0;
    QString m_text;
};

} // namespace varnette::app
