/*
 * Computes shares, labels and button texts from the cache sizes and the selection; the three array
 * places share one index order.
 */
#include "app/feature/setting/domain/cache_selection.h"

#include "app/common/formatters.h"

#include <cmath>

namespace varnette::app {

qint64 CacheSelection::selectedTotal() const {
    qint64 sum = 0;
    for (int i = 0; i < 3; ++i) {
        sum += selected[i] ? bytes[i] : 0;
    }
    return sum;
}

// Deselecting does not enlarge the others: with sizes 300, 100 and 0, audio stays at 25 when
// images are deselected. The test for a zero total prevents a division by zero.
double CacheSelection::sectionValue(int index) const {
    const qint64 all = total();
    if (all <= 0 || !selected[index]) {
        return 0;
    }
    return 100.0 * double(bytes[index]) / double(all);
}

QString CacheSelection::sectionLabel(int index) const {
    static const char* const names[] = {"图片 ", "音频 ", "歌词 "};
    const qint64 all = total();
    if (bytes[index] <= 0 || all <= 0) {
        return QString();
    }
    // Each label is rounded alone, so three equal caches show 33% each, 99 together.
    const double percent = std::round(100.0 * double(bytes[index]) / double(all));
    return QString::fromUtf8(names[index]) + QString::number(qint64(percent)) + QLatin1Char('%');
}

QString CacheSelection::clearButtonText() const {
    return QStringLiteral("清空所选缓存 ") + formatBytes(selectedTotal());
}

QString CacheSelection::confirmationText() const {
    return QStringLiteral("将清理 ") + formatBytes(selectedTotal()) +
           QStringLiteral(" 的图片、音频与歌词缓存，后续使用时会重新下载或重新拉取。");
}

} // namespace varnette::app
