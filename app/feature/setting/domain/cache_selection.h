#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>

namespace varnette::app {

// The cache page's three caches (image, audio, lyrics) with their sizes and selection, and
// what the ring and the button show of them.
struct CacheSelection {
    std::array<qint64, 3> bytes{0, 0, 0};
    std::array<bool, 3> selected{true, true, true};

    qint64 total() const { return bytes[0] + bytes[1] + bytes[2]; }
    qint64 selectedTotal() const;
    // A section's share of the whole ring (0 to 100): its percentage of the total when
    // selected, else 0.
    double sectionValue(int index) const;
    // "图片 75%", "音频 25%", "歌词 0%"; empty for a cache that holds nothing.
    QString sectionLabel(int index) const;
    // "清空所选缓存 " and the selected sum.
    QString clearButtonText() const;
    // "将清理 … 的图片、音频与歌词缓存，…"
    QString confirmationText() const;
};

} // namespace varnette::app
