#pragma once

#include <QtGlobal>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// Sizes and clearing of the three file caches, for the cache settings. Failures (an index that
// can't be opened, a folder that can't be listed) go to the caller.
class CacheUtil {
public:
    // The sum of the lengths the image store's index records.
    static QCoro::Task<qint64> getImageCacheSizeBytes();
    // The same for the audio store.
    static QCoro::Task<qint64> getAudioCacheSizeBytes();
    // The sizes of the files directly in the lyrics store's folder, listed or not; folders in it
    // don't count. 0 when the folder doesn't exist.
    static QCoro::Task<qint64> getLyricsCacheSizeBytes();
    // The three, asked for at the same time, added.
    static QCoro::Task<qint64> getTotalCacheSizeBytes();

    // Empty the store: every file its index lists, then every row.
    static QCoro::Task<void> clearImageCache();
    static QCoro::Task<void> clearAudioCache();
    // Empties the lyrics store the same way, then deletes every entry of its folder; an entry
    // that can't be deleted is skipped.
    static QCoro::Task<void> clearLyricsCache();
};

} // namespace varnette::app
