// library_seed DIRECTORY COVER_BASE [light|dark] [queue]: fills the local store in DIRECTORY
// with recent playback and a favourites collection ("深夜循环", also liked in part), their covers
// at COVER_BASE/cover/<n>.png, a session that is not signed in but holds signing keys (so that
// searches and plays are signed at once), optionally the theme mode and, with "queue", a saved
// play queue of the collection's first six items, for screenshots of the running program over
// a fake site.
#include "app/core/settings/app_settings_store_provider.h"
#include "app/core/settings/settings_keys.h"
#include "app/core/storage/local_store.h"
#include "app/feature/favorites/data/favorites_local_repository.h"
#include "app/feature/player/data/persisted_queue_conversions.h"
#include "app/feature/player/data/player_queue_local_repository.h"
#include "app/feature/player/domain/playable_item.h"
#include "app/feature/recent/data/recent_playback_local_repository.h"
#include "app/record_adapters.h"
#include "platform/async/run_until_done.h"
#include "platform/state/provider_container.h"
#include "platform/time/date_time.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>
#include <cstdio>
#include <utility>

using namespace varnette::app;

namespace {

struct SeedSong {
    const char* title;
    const char* author;
};

// Twelve songs for the 24 items seeded below, so each is used twice. The texts are UTF-8 and must
// be read with fromUtf8.
const SeedSong kSeedSongs[] = {
    {"晴天（钢琴版）", "周杰伦"}, {"夜曲 · 2024 巡回演唱会现场", "周杰伦"},
    {"起风了", "买辣椒也用券"},   {"孤勇者 交响乐版", "陈奕迅"},
    {"平凡之路", "朴树"},         {"【4K】光年之外 · 官方 MV", "G.E.M. 邓紫棋"},
    {"稻香", "周杰伦"},           {"小幸运 cover", "田馥甄"},
    {"十年", "陈奕迅"},           {"成都", "赵雷"},
    {"后来", "刘若英"},           {"夏日漱石", "橘子海"},
};

// Builds the collection, its memberships and the queue in memory during one loop and saves them
// after it; only the recent entries are written inside the loop. The strings are taken by value,
// so the coroutine owns them across its suspensions.
QCoro::Task<void> seed(QString directory, QString coverBase, QString themeMode, bool withQueue) {
    co_await initLocalStore(directory, registerRecordAdapters);
    varnette::state::ProviderContainer container;
    const auto favorites = container.read(favoritesLocalRepositoryProvider);
    const auto recent = container.read(recentPlaybackLocalRepositoryProvider);
    co_await favorites->initialize();

    const varnette::time::DateTime now = varnette::time::DateTime::nowLocal();
    FavoriteCollection collection;
    // A fixed id: the memberships made in the loop refer to the collection by it.
    collection.id = QStringLiteral("custom_1765900000000000");
    collection.name = QStringLiteral("深夜循环");
    collection.createdAt = now;
    collection.updatedAt = now;
    QList<FavoriteEntry> entries;
    QList<FavoriteMembership> memberships;
    PersistedPlaybackQueue queue;
    const int songs = static_cast<int>(std::size(kSeedSongs));
    for (int n = 0; n < 24; ++n) {
        const SeedSong& song = kSeedSongs[n % songs];
        PlayableItem item;
        // The ids come from n, not from the song, so the second use of a song is still an item of
        // its own: item 13 has aid 40013, bvid BV1seed13 and cid 713, while item 1 has 40001,
        // BV1seed1 and 701.
        item.aid = 40000 + n;
        item.bvid = QStringLiteral("BV1seed%1").arg(n);
        // The second round of the table gets a suffix: item 12 is the first song again, marked as
        // a live version.
        item.title =
            QString::fromUtf8(song.title) + (n >= songs ? QStringLiteral("（Live）") : QString());
        item.author = QString::fromUtf8(song.author);
        // Nine pictures serve all the items, numbered 0 to 8; item 9 shows the cover of item 0
        // again.
        item.coverUrl = coverBase + QStringLiteral("/cover/%1.png").arg(n % 9);
        item.cid = 700 + n;
        // Items 2, 7, 12, 17 and 22 stand for the second page of a video and carry a page title as
        // well.
        item.page = n % 5 == 2 ? 2 : 1;
        if (n % 5 == 2) {
            item.pageTitle = QStringLiteral("现场版");
        }
        // Minutes run from 3 to 5, so the fixed leading zero is enough; seconds are padded to two
        // digits. Item 1 gives 04:07 and item 13 gives 04:31.
        item.durationText =
            QStringLiteral("0%1:%2").arg(3 + n % 3).arg((n * 7) % 60, 2, 10, QChar(u'0'));
        // Each item is added one minute (60,000,000 microseconds) before the one ahead of it, so
        // the times are distinct and item 0 is the newest.
        const varnette::time::DateTime added = varnette::time::DateTime::fromMicrosecondsSinceEpoch(
            now.microsecondsSinceEpoch() - 60000000LL * n, false);
        entries.append(FavoriteEntry::fromPlayableItem(item, added));
        memberships.append(FavoriteMembership::create(collection.id, item.stableId(), added));
        // Every third item, eight in all, gets a second membership under the id "liked", with the
        // same time as its first.
        if (n % 3 == 0) {
            memberships.append(
                FavoriteMembership::create(QStringLiteral("liked"), item.stableId(), added));
        }
        // The queue is filled on every run but saved only when withQueue is set.
        if (n < 6) {
            queue.queue.append(fromPlayableItem(item));
        }
        if (n < 8) {
            // This time is in milliseconds, unlike the microseconds above: item 2 was played
            // 120,000 ms, or two minutes, before the clock reading taken here.
            RecentPlaybackEntry played = RecentPlaybackEntry::fromPlayableItem(
                item, QDateTime::currentMSecsSinceEpoch() - 60000LL * n);
            co_await recent->saveEntry(played);
        }
    }
    const QList<FavoriteCollection> collections{collection};
    co_await favorites->saveAll(collections, entries, memberships);
    if (withQueue) {
        // Playback resumes at the start of the first item, and the queue is labelled with the
        // collection's name.
        queue.currentQueueIndex = 0;
        queue.resumePositionMs = 0;
        queue.queueSourceLabel = collection.name;
        co_await container.read(playerQueueLocalRepositoryProvider).save(queue);
    }
    AppSettingsStore settings = container.read(appSettingsStoreProvider);
    // Without a theme argument the setting is not written, so a value already in the store stays.
    if (!themeMode.isEmpty()) {
        co_await settings.writeString(settings_keys::themeMode.name, themeMode);
    }
    // The cookie as an older version left it in "prefs": the session store moves it to the
    // keyring, or keeps reading it from here where there is none.
    const QString cookie = QStringLiteral("buvid3=screenshots");
    const QString imgKey = QStringLiteral("7cd084941338484aae1ad9425b84077c");
    const QString subKey = QStringLiteral("4932caff0ff746eab6f01bf08b70ac45");
    co_await settings.writeString(settings_keys::biliCookie.name, cookie);
    co_await settings.writeString(settings_keys::biliImgKey.name, imgKey);
    co_await settings.writeString(settings_keys::biliSubKey.name, subKey);
    // The container goes first, while the store its repositories work on is still open.
    container.dispose();
    co_await closeLocalStore();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Drops the program name and the two required arguments. With fewer arguments mid gives an
    // empty list, so this can come before the argc check.
    const QStringList options = QCoreApplication::arguments().mid(3);
    const bool withQueue = options.contains(QStringLiteral("queue"));
    // The theme mode is the first option unless that is "queue"; an empty string means none was
    // given.
    const QString themeMode = options.isEmpty() || options.constFirst() == QStringLiteral("queue")
                                  ? QString()
                                  : options.constFirst();
    // One option is allowed, or two if "queue" is among them: "dark queue" passes, "light dark"
    // prints the usage.
    if (argc < 3 || options.size() > (withQueue ? 2 : 1)) {
        std::fprintf(stderr, "usage: library_seed DIRECTORY COVER_BASE [light|dark] [queue]\n");
        return 2;
    }
    // Status 1 means that seeding threw an exception; a wrong command line ends with 2.
    try {
        varnette::async::runUntilDone(seed(QString::fromLocal8Bit(argv[1]),
                                           QString::fromLocal8Bit(argv[2]), themeMode, withQueue),
                                      std::chrono::seconds(30));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "library_seed: %s\n", error.what());
        return 1;
    }
    return 0;
}
