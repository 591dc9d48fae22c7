/*
 * Tests which cached objects a clean-up removes and when it runs. Objects are put with an earlier
 * last use by moving the fixture's clock, then cleanUp() is awaited and its count compared with
 * the rows and files that remain. Three rules meet: objects unused for longer than the expiry go,
 * older objects beyond the limit go, and a single run removes at most a hundred. Only the last
 * test waits for a clean-up that a lookup has scheduled; the others call it directly.
 */
#include "platform/async/cancellable_delay.h"
#include "tests/platform/cache/cache_test_support.h"

namespace varnette::cache::test {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::milliseconds;

class CacheCleanUpTest : public CacheTest {
protected:
    // Puts an object as if it was last used `age` before the test's present.
    CachedFile putUsed(CacheManager& manager, const QString& key, milliseconds age) {
        const QDateTime present = now;
        now = present.addMSecs(-age.count());
        auto file = await(manager.putFile(key, key.toUtf8(), QStringLiteral("txt")));
        now = present;
        return file;
    }

    // Read over a connection of its own: a lookup would count as a use.
    static bool isCached(const CacheManager& manager, const QString& key) {
        const auto rows =
            qtSqlOpener()(manager.config().databasePath)
                ->execute(QStringLiteral("SELECT file_name FROM cache_objects WHERE key = ?"),
                          {key});
        // Both the row and its file must exist. The empty check comes first because rows.first()
        // needs a row.
        return !rows.isEmpty() && QFile::exists(manager.config().directory + QLatin1Char('/') +
                                                rows.first().first().toString());
    }
};

TEST_F(CacheCleanUpTest, ExpiryRemovesWhatWasLastUsedBeforeNowLessTheExpiry) {
    struct Case {
        const char* key;
        milliseconds age;
        bool kept;
    };
    // The boundary itself is kept: at exactly 14 days an object stays, and one millisecond more
    // removes it.
    const Case cases[] = {
        {"used 13 days ago", days(13), true},
        {"used exactly 14 days ago", days(14), true},
        {"used 14 days and 1 ms ago", days(14) + milliseconds(1), false},
        {"used 15 days ago", days(15), false},
    };
    CacheManager manager(makeConfig(QStringLiteral("varnette_image_cache")));
    for (const auto& c : cases) {
        putUsed(manager, QString::fromUtf8(c.key), c.age);
    }

    EXPECT_EQ(await(manager.cleanUp()), 2);

    for (const auto& c : cases) {
        EXPECT_EQ(isCached(manager, QString::fromUtf8(c.key)), c.kept) << c.key;
    }
    // Two of four files remain, so the files were deleted along with their rows.
    EXPECT_EQ(filesIn(manager.config().directory).size(), 2);
}

TEST_F(CacheCleanUpTest, ObjectsUsedWithinADayAreNeverRemovedForTheLimit) {
    CacheManager manager(makeConfig());
    // The test depends on this default: 450 objects exceed it by 50, yet the oldest is only 23
    // hours and 449 ms old, so none may go.
    ASSERT_EQ(manager.config().maxObjects, 400);
    for (int i = 0; i < 450; ++i) {
        putUsed(manager, QString::number(i), hours(23) + milliseconds(i));
    }

    EXPECT_EQ(await(manager.cleanUp()), 0);
    EXPECT_EQ(rowCount(manager.config()), 450);
}

TEST_F(CacheCleanUpTest, LimitKeepsTheMostRecentlyUsedOfTheOlderObjects) {
    auto config = makeConfig();
    // The limit applies to the older objects alone. Of ages 2 to 7 days, the three most recent (2,
    // 3 and 4) stay and three go. The two recent objects stay on top of that, which leaves five in
    // all.
    config.maxObjects = 3;
    CacheManager manager(config);
    for (int age = 2; age <= 7; ++age) {
        putUsed(manager, QStringLiteral("old %1").arg(age), days(age));
    }
    putUsed(manager, QStringLiteral("recent 1"), hours(1));
    putUsed(manager, QStringLiteral("recent 2"), hours(2));

    EXPECT_EQ(await(manager.cleanUp()), 3);

    for (int age = 2; age <= 7; ++age) {
        EXPECT_EQ(isCached(manager, QStringLiteral("old %1").arg(age)), age <= 4) << age;
    }
    EXPECT_TRUE(isCached(manager, QStringLiteral("recent 1")));
    EXPECT_TRUE(isCached(manager, QStringLiteral("recent 2")));
}

TEST_F(CacheCleanUpTest, OneCleanUpRemovesAtMostAHundredObjects) {
    CacheManager manager(makeConfig());
    for (int i = 0; i < 150; ++i) {
        // The extra milliseconds give each object a different age, so the order is definite: "0"
        // was used last and "149" longest ago. The first run takes 50 to 149, the second takes the
        // rest.
        putUsed(manager, QString::number(i), days(20) + milliseconds(i));
    }

    EXPECT_EQ(await(manager.cleanUp()), 100);
    EXPECT_EQ(rowCount(manager.config()), 50);
    // The oldest went first.
    EXPECT_TRUE(isCached(manager, QStringLiteral("0")));
    EXPECT_FALSE(isCached(manager, QStringLiteral("149")));
    EXPECT_EQ(await(manager.cleanUp()), 50);
    EXPECT_EQ(rowCount(manager.config()), 0);
}

TEST_F(CacheCleanUpTest, ExpiredObjectsGoBeforeThoseOverTheLimitWithinTheSameHundred) {
    auto config = makeConfig();
    config.maxObjects = 5;
    CacheManager manager(config);
    for (int i = 0; i < 90; ++i) {
        putUsed(manager, QStringLiteral("expired %1").arg(i), days(20) + milliseconds(i));
    }
    for (int i = 0; i < 35; ++i) {
        putUsed(manager, QStringLiteral("old %1").arg(i), days(2) + milliseconds(i));
    }

    // The 90 expired objects go first, leaving room for 10 of the 35 old ones, so 25 remain. The
    // next run removes 20 more to reach the limit of 5.
    EXPECT_EQ(await(manager.cleanUp()), 100);
    EXPECT_EQ(rowCount(manager.config()), 25);
    EXPECT_FALSE(isCached(manager, QStringLiteral("expired 0")));
    EXPECT_EQ(await(manager.cleanUp()), 20);
    // The lowest numbers were used most recently, so they are the ones that survive.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(isCached(manager, QStringLiteral("old %1").arg(i))) << i;
    }
}

TEST_F(CacheCleanUpTest, AHitCountsAsAUse) {
    CacheManager manager(makeConfig());
    putUsed(manager, QStringLiteral("k"), days(10));
    // The hit moves the last use to the present. Ten days later the object is 10 days unused,
    // within the expiry; counted from the put it would be 20 and would be removed.
    ASSERT_TRUE(await(manager.getFileFromCache(QStringLiteral("k"))).has_value());
    now = now.addDays(10);

    EXPECT_EQ(await(manager.cleanUp()), 0);
    EXPECT_TRUE(isCached(manager, QStringLiteral("k")));
}

TEST_F(CacheCleanUpTest, ALookupSchedulesOneCleanUpAfterTheDelay) {
    auto config = makeConfig();
    config.cleanUpDelay = milliseconds(100);
    CacheManager manager(config);
    putUsed(manager, QStringLiteral("expired"), days(15));
    // Putting an object does not schedule a clean-up; the lookup below does.
    EXPECT_FALSE(manager.isCleanUpPending());

    await(manager.getFileFromCache(QStringLiteral("other")));
    EXPECT_TRUE(manager.isCleanUpPending());
    // A second lookup while one is pending neither runs the clean-up at once nor cancels it.
    await(manager.getFileFromCache(QStringLiteral("other")));
    EXPECT_TRUE(isCached(manager, QStringLiteral("expired")));

    // Real time passes here while the test's clock stands still; 300 ms leaves a margin over the
    // 100 ms delay for the clean-up to finish.
    await(async::delay(milliseconds(300)));
    EXPECT_FALSE(manager.isCleanUpPending());
    EXPECT_FALSE(isCached(manager, QStringLiteral("expired")));
}

} // namespace
} // namespace varnette::cache::test
