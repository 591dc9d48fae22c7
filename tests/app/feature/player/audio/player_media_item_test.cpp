/*
 * Checks how a playable item becomes the media item shown by the system's player controls. One
 * builder also takes a resolved stream and draws the duration and description from it; the other
 * serves queue entries that have no stream yet. Both take an optional album label and an optional
 * duration. A last table covers the mapping from state names to processing states.
 */
#include "app/feature/player/domain/playable_item.h"
#include "app/feature/player/engine/player_media_item.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace varnette::app;

namespace {

// The cover URL and page title carry extra spaces, so the expected values also show that the
// builders trim them.
PlayableItem song() {
    PlayableItem item;
    item.bvid = "BV1A";
    item.aid = 11;
    item.cid = 7;
    item.title = "晴天";
    item.author = "Jay";
    item.coverUrl = "  https://i0.hdslb.com/bfs/a.jpg ";
    item.pageTitle = "  P1 现场 ";
    return item;
}

AudioStreamInfo stream(QString partTitle, std::optional<QString> qualityLabel) {
    AudioStreamInfo info;
    info.url = "https://upos.example.com/a.m4s";
    info.duration = 215s;
    info.partTitle = std::move(partTitle);
    info.qualityLabel = std::move(qualityLabel);
    return info;
}

} // namespace

TEST(PlayerMediaItem, ResolvedItemCarriesItsStreamDetails) {
    // The arguments after the stream are a duration, left empty so that the stream's 215 s is
    // used, and the label that becomes the album.
    const auto media = buildPlayerMediaItem(song(), stream(" P1 ", " 192K "), {}, "  我的收藏 ");

    EXPECT_EQ(media.id, "bvid:BV1A:cid:7");
    EXPECT_EQ(media.title, "晴天");
    EXPECT_EQ(media.album, "我的收藏");
    EXPECT_EQ(media.artist, "Jay");
    EXPECT_EQ(media.duration, std::optional<std::chrono::microseconds>(215s));
    EXPECT_EQ(media.artUri, std::optional<QUrl>(QUrl("https://i0.hdslb.com/bfs/a.jpg")));
    EXPECT_TRUE(media.playable);
    EXPECT_EQ(media.displayTitle, "晴天");
    EXPECT_EQ(media.displaySubtitle, "Jay");
    // Part title and quality label are trimmed, then joined by a middle dot.
    EXPECT_EQ(media.displayDescription, "P1 · 192K");
}

TEST(PlayerMediaItem, DescriptionLeavesOutEmptyPartsAndAGivenDurationWins) {
    // A blank or absent part takes the separator with it: "P1" with a label of two spaces gives
    // "P1", and with nothing left the description is empty.
    const struct {
        QString partTitle;
        std::optional<QString> qualityLabel;
        QString description;
    } cases[] = {
        {"P1", "192K", "P1 · 192K"}, {"P1", std::nullopt, "P1"}, {"P1", "  ", "P1"},
        {" ", "Hi-Res", "Hi-Res"},   {"", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(buildPlayerMediaItem(song(), stream(c.partTitle, c.qualityLabel), {}, {})
                      .displayDescription,
                  c.description);
    }
    // The explicit 3 s takes precedence over the 215 s of the stream.
    EXPECT_EQ(buildPlayerMediaItem(song(), stream("P1", {}), 3s, {}).duration,
              std::optional<std::chrono::microseconds>(3s));
}

TEST(PlayerMediaItem, AlbumFallsBackAndAnEmptyCoverHasNoArtwork) {
    // An absent label, one of spaces and an empty one are treated alike.
    for (const auto& label :
         {std::optional<QString>(), std::optional<QString>("   "), std::optional<QString>("")}) {
        EXPECT_EQ(buildPlayerQueueMediaItem(song(), label).album, "Bilibili");
    }
    auto item = song();
    item.coverUrl = "  ";
    // A blank cover must give no artwork at all, not an empty URL.
    EXPECT_EQ(buildPlayerQueueMediaItem(item, {}).artUri, std::nullopt);
}

TEST(PlayerMediaItem, QueueItemUsesThePageTitleAndOnlyAGivenDuration) {
    auto media = buildPlayerQueueMediaItem(song(), "Daily");
    EXPECT_EQ(media.displayDescription, "P1 现场");
    // A queue entry has no stream to take a length from, so the duration stays unset unless the
    // caller gives one.
    EXPECT_EQ(media.duration, std::nullopt);
    EXPECT_EQ(media.album, "Daily");

    auto item = song();
    item.pageTitle.reset();
    media = buildPlayerQueueMediaItem(item, {}, 90s);
    // Without a page title the description is empty; the item's title does not take its place.
    EXPECT_EQ(media.displayDescription, "");
    EXPECT_EQ(media.duration, std::optional<std::chrono::microseconds>(90s));
}

TEST(PlayerMediaItem, ProcessingStateNamesMapAndUnknownNamesAreIdle) {
    // Names match exactly and with their case, so "Ready" is unknown and falls back to idle, like
    // "paused" and the empty name.
    const std::pair<QString, MediaProcessingState> cases[] = {
        {"idle", MediaProcessingState::idle},           {"loading", MediaProcessingState::loading},
        {"buffering", MediaProcessingState::buffering}, {"ready", MediaProcessingState::ready},
        {"completed", MediaProcessingState::completed}, {"Ready", MediaProcessingState::idle},
        {"paused", MediaProcessingState::idle},         {"", MediaProcessingState::idle},
    };
    for (const auto& [name, state] : cases) {
        EXPECT_EQ(mapAudioProcessingState(name), state) << name.toStdString();
    }
}
