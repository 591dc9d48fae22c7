/*
 * Checks how a media item and a playback state become MPRIS values, without a bus. An item turns
 * into a metadata map with an encoded track path, and item plus state turn into a set of player
 * properties. Two such sets are then compared to find which properties have to be announced. The
 * values are computed fresh on each call, so a test changes its input and asks again.
 */
#include "linux/plugins/media_session/mpris_metadata.h"
#include "linux/plugins/media_session/mpris_player_properties.h"
#include "tests/support/qt_printers.h"

#include <QDBusObjectPath>
#include <QStringList>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace varnette::app;
using namespace varnette::host;

namespace {

// Passing {} gives an item without artwork.
MediaItem song(std::optional<QUrl> art) {
    return {.id = "bvid:BV1A:cid:7",
            .title = "晴天",
            .album = "Bilibili",
            .artist = "Jay",
            .duration = 215s,
            .artUri = std::move(art)};
}

QString trackIdOf(const QVariantMap& metadata) {
    return metadata.value("mpris:trackid").value<QDBusObjectPath>().path();
}

} // namespace

TEST(MprisMetadata, TrackIdsAreValidObjectPathsThatKeepIdsApart) {
    // ASCII letters and digits stay, and every other UTF-8 byte becomes an underscore and two
    // lowercase hex digits: ":" is _3a, and "中" is the bytes e4 b8 ad. The underscore itself is
    // escaped to _5f, or "a_b" could collide with an escaped id. An empty id still needs a path
    // element, so it becomes "_".
    const std::pair<QString, QString> cases[] = {
        {"bvid:BV1A:cid:7", "/varnette/track/bvid_3aBV1A_3acid_3a7"},
        {"aid:11", "/varnette/track/aid_3a11"},
        {"a_b", "/varnette/track/a_5fb"},
        {"中", "/varnette/track/_e4_b8_ad"},
        {"", "/varnette/track/_"},
    };
    for (const auto& [id, path] : cases) {
        EXPECT_EQ(mprisTrackPath(id), path);
        // QDBusObjectPath empties a path that breaks the D-Bus syntax, so a non-empty result shows
        // that the path is valid.
        EXPECT_FALSE(QDBusObjectPath(mprisTrackPath(id)).path().isEmpty()) << path.toStdString();
    }
}

TEST(MprisMetadata, ItemFieldsAndOnlyHttpArtwork) {
    const auto metadata = mprisMetadata(song(QUrl("https://i0.hdslb.com/a.jpg")));
    EXPECT_EQ(trackIdOf(metadata), "/varnette/track/bvid_3aBV1A_3acid_3a7");
    EXPECT_EQ(metadata.value("xesam:title").toString(), "晴天");
    EXPECT_EQ(metadata.value("xesam:artist").toStringList(), QStringList{"Jay"});
    EXPECT_EQ(metadata.value("xesam:album").toString(), "Bilibili");
    // MPRIS lengths are in microseconds, so 215 s is 215'000'000.
    EXPECT_EQ(metadata.value("mpris:length").toLongLong(), 215'000'000);
    EXPECT_EQ(metadata.value("mpris:artUrl").toString(), "https://i0.hdslb.com/a.jpg");

    // Artwork with another scheme is dropped and its key left out, while the rest of the item is
    // still published.
    for (const auto& art : {QUrl("file:///home/user/.ssh/id_rsa"), QUrl("javascript:x"),
                            QUrl("data:image/png;base64,AA")}) {
        EXPECT_FALSE(mprisMetadata(song(art)).contains("mpris:artUrl"))
            << art.toString().toStdString();
    }
    const auto none = mprisMetadata(std::nullopt);
    // Without an item the map holds the track id alone, set to the path that stands for no track.
    EXPECT_EQ(none.keys(), QStringList{"mpris:trackid"});
    EXPECT_EQ(trackIdOf(none), mprisNoTrackPath);
}

TEST(MprisMetadata, PlaybackStatusAndCapabilitiesFollowWhatIsPublished) {
    // The actions are split over two lists on purpose of the checks below: play and seek occur
    // only in systemActions, skipToNext only in controls, and skipToPrevious in neither.
    MediaPlaybackState state{
        .controls = {MediaAction::pause, MediaAction::skipToNext, MediaAction::stop},
        .systemActions = {MediaAction::seek, MediaAction::play, MediaAction::pause},
        .processingState = MediaProcessingState::ready,
        .playing = true};
    const auto item = song({});

    auto properties = MprisPlayerProperties::of(item, state);
    EXPECT_EQ(properties.playbackStatus, "Playing");
    EXPECT_TRUE(properties.canGoNext);
    EXPECT_FALSE(properties.canGoPrevious);
    EXPECT_TRUE(properties.canPlay);
    EXPECT_TRUE(properties.canPause);
    EXPECT_TRUE(properties.canSeek);

    state.playing = false;
    EXPECT_EQ(MprisPlayerProperties::of(item, state).playbackStatus, "Paused");
    state.processingState = MediaProcessingState::idle;
    EXPECT_EQ(MprisPlayerProperties::of(item, state).playbackStatus, "Stopped");

    // Without an item the play, pause and seek capabilities are off, although the state still
    // lists those actions.
    const auto empty = MprisPlayerProperties::of(std::nullopt, state);
    EXPECT_EQ(empty.playbackStatus, "Stopped");
    EXPECT_FALSE(empty.canPlay || empty.canPause || empty.canSeek);
}

TEST(MprisMetadata, OnlyChangedPropertiesAreAnnounced) {
    const MediaPlaybackState state{.controls = {MediaAction::play, MediaAction::stop},
                                   .systemActions = {MediaAction::play, MediaAction::pause},
                                   .processingState = MediaProcessingState::ready};
    const auto before = MprisPlayerProperties::of(song({}), state);

    EXPECT_TRUE(before.changedSince(before).isEmpty());
    auto playing = state;
    playing.playing = true;
    // The position moves from 0 to 5 s as well, but it must not appear among the changes: MPRIS
    // clients are told of jumps by the Seeked signal instead.
    playing.position = 5s;
    EXPECT_EQ(MprisPlayerProperties::of(song({}), playing).changedSince(before).keys(),
              QStringList{"PlaybackStatus"});
    // One changed field announces the whole Metadata map, because the comparison works per
    // property.
    auto other = song({});
    other.title = "七里香";
    EXPECT_EQ(MprisPlayerProperties::of(other, state).changedSince(before).keys(),
              QStringList{"Metadata"});
}
