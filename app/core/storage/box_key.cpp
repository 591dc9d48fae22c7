/*
 * Checks, prints and orders keys. Integer and text keys stay separate kinds, so 5 and "5" are
 * different keys although both print as 5.
 */
#include "app/core/storage/box_key.h"

#include "app/core/storage/box_errors.h"

namespace varnette::app {

// Takes the number as text so that it can report values of any integer type, such as -1.
void BoxKey::throwOutOfRange(const QString& integer) {
    throw BoxKeyError(QStringLiteral("Integer key %1 is outside the allowed range 0 to 4294967295.")
                          .arg(integer));
}

BoxKey::BoxKey(const QString& text)
    : m_isText(true)
    , m_text(text) {
    // A UTF-16 code unit takes at most 3 UTF-8 bytes, so short keys need no encoding.
    if (text.size() * 3 > kMaxTextBytes) {
        // Reached from 86 code units on: 86 ASCII letters are 86 bytes and pass, 86 euro signs are
        // 258 and fail.
        const qsizetype bytes = text.toUtf8().size();
        if (bytes > kMaxTextBytes) {
            throw BoxKeyError(
                QStringLiteral("Text key of %1 UTF-8 bytes is longer than the allowed 255: %2")
                    .arg(bytes)
                    .arg(text.left(40) + QStringLiteral("…")));
        }
    }
}

QString BoxKey::toString() const {
    return m_isText ? m_text : QString::number(m_integer);
}

std::strong_ordering operator<=>(const BoxKey& a, const BoxKey& b) {
    if (a.m_isText != b.m_isText) {
        return a.m_isText ? std::strong_ordering::greater : std::strong_ordering::less;
    }
    if (!a.m_isText) {
        return a.m_integer <=> b.m_integer;
    }
    // Only the sign of the result counts, so it is mapped to an ordering below.
    const int order = QString::compare(a.m_text, b.m_text, Qt::CaseSensitive);
    return order < 0 ? std::strong_ordering::less
                     : (order > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
}

} // namespace varnette::app
