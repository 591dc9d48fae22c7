#pragma once

#include <QHashFunctions>
#include <QString>
#include <QtGlobal>
#include <compare>
#include <concepts>
#include <utility>

namespace varnette::app {

// A key of a box: an integer from 0 to 4294967295 or a text of at most 255 UTF-8 bytes.
// Keys outside these limits are refused with BoxKeyError when the key is made, so nothing
// is ever truncated on the way to the file.
class BoxKey {
public:
    static constexpr qint64 kMaxInteger = 0xFFFFFFFFLL;
    static constexpr int kMaxTextBytes = 255;

    // Implicit, so that keys read like the values they are: box.put(3, …), box.put("k", …).
    template <std::integral Integer>
    requires(!std::same_as<Integer, bool>) BoxKey(Integer integer) {
        if (!std::in_range<quint32>(integer)) {
            throwOutOfRange(QString::number(integer));
        }
        m_integer = static_cast<quint32>(integer);
    }
    BoxKey(const QString& text);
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
    [[noreturn]] static void throwOutOfRange(const QString& integer);

    bool m_isText = false;
    quint32 m_integer = 0;
    QString m_text;
};

inline size_t qHash(const BoxKey& key, size_t seed = 0) {
    return key.isText() ? ::qHash(key.text(), seed) : ::qHash(key.integer(), seed);
}

} // namespace varnette::app
