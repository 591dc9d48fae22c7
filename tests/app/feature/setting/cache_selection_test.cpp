// What the cache page shows of the three caches' sizes and selection.
#include "app/feature/setting/domain/cache_selection.h"

#include <gtest/gtest.h>

namespace varnette::app {
namespace {

// One CacheSelection is taken from empty to filled to partly and wholly deselected. Shares are
// measured against all caches, so 3 of 4 MB stays 75% after the second is deselected, while the
// button adds up the selected ones.
TEST(CacheSelectionTest, TheRingAndTheButtonFollowSizesAndSelection) {
    CacheSelection caches;
    EXPECT_EQ(caches.clearButtonText(), "清空所选缓存 0 B");
    EXPECT_EQ(caches.selectedTotal(), 0);

    caches.bytes = {3 * 1048576, 1048576, 0};
    EXPECT_EQ(caches.sectionLabel(0), "图片 75%");
    EXPECT_EQ(caches.sectionLabel(1), "音频 25%");
    // An empty cache gets no label at all instead of "0%".
    EXPECT_EQ(caches.sectionLabel(2), "");
    caches.selected[1] = false;
    EXPECT_DOUBLE_EQ(caches.sectionValue(0), 75);
    EXPECT_DOUBLE_EQ(caches.sectionValue(1), 0);
    EXPECT_EQ(caches.sectionLabel(0), "图片 75%");
    EXPECT_EQ(caches.clearButtonText(), "清空所选缓存 3.0 MB");
    EXPECT_EQ(caches.confirmationText(),
              "将清理 3.0 MB 的图片、音频与歌词缓存，后续使用时会重新下载或重新拉取。");
    caches.selected = {false, false, false};
    EXPECT_EQ(caches.selectedTotal(), 0);
}

} // namespace
} // namespace varnette::app
