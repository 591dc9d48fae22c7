// The media session against real MPRIS clients: playerctl and a second bus connection.
#include "app/feature/player/domain/playable_item.h"
#include "app/feature/player/engine/app_audio_handler.h"
#include "linux/plugins/media_session/mpris_media_session_plugin.h"
#include "linux/plugins/media_session/mpris_metadata.h"
#include "platform/async/run_until_done.h"
#include "tests/app/feature/player/audio/fake_media_session.h"
#include "tests/app/feature/player/audio/mpris_bus_recorder.h"
#include "tests/support/qt_printers.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QProcess>
#include <QTest>
#include <QVariantMap>
#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

using namespace std::chrono_literals;
using namespace varnette::app;
using varnette::app::test::FakeCommandTarget;
using varnette::async::runUntilDone;
using varnette::host::MprisMediaSessionPlugin;
using varnette::host::test::MprisBusRecorder;

namespace {

const QString path = QStringLiteral("/org/mpris/MediaPlayer2");
// The first choice of bus name. When it is taken, the plug-in adds an instance suffix.
const QString baseName = QStringLiteral("org.mpris.MediaPlayer2.varnette");

MediaItem song() {
    return {.id = "bvid:BV1A:cid:7",
            .title = "晴天",
            .album = "我的收藏",
            .artist = "Jay",
            .duration = 215s,
            .artUri = QUrl("https://i0.hdslb.com/bfs/a.jpg")};
}

// Joins the real plug-in and handler to a recording target. Publishing goes from the handler
// through the plug-in to the bus, and client commands travel the other way into target.commands.
// The plug-in is declared before the handler, which keeps a pointer to it, so it is built first
// and destroyed last.
class MprisSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDBusConnection::sessionBus().isConnected())
            << "no session bus: run the tests under dbus-run-session (scripts/test does)";
        runUntilDone(plugin.start({}));
        // The tests and playerctl address the base name. If another player already owned it, the
        // plug-in would get a suffixed name and the clients would reach the wrong player.
        ASSERT_EQ(plugin.busName(), baseName);
        handler.attachTarget(&target);
    }

    // playerctl runs while this process keeps answering the bus.
    QString playerctl(QStringList arguments) {
        QProcess process;
        process.start(QStringLiteral("playerctl"), QStringList{"-p", "varnette"} + arguments);
        // Waiting must run the event loop. QProcess::waitForFinished would block this thread, and
        // playerctl would then wait for answers that nobody sends.
        const bool finished =
            QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000);
        EXPECT_TRUE(finished) << arguments.join(' ').toStdString();
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    // The processing state is fixed to ready, so the playing flag alone decides between "Playing"
    // and "Paused".
    void publish(bool playing, bool hasNext, bool hasPrevious,
                 std::chrono::microseconds position = 0s) {
        handler.updatePlaybackSnapshot({.hasNext = hasNext,
                                        .hasPrevious = hasPrevious,
                                        .playing = playing,
                                        .position = position,
                                        .processingState = MediaProcessingState::ready});
    }

    // A second connection, as a real client would use: a blocking call on the plug-in's own
    // connection can only be answered by this thread, so every call here keeps the loop running.
    QDBusMessage callPlayer(const QString& interface, const QString& method,
                            const QVariantList& arguments) {
        auto message = QDBusMessage::createMethodCall(plugin.busName(), path, interface, method);
        message.setArguments(arguments);
        // BlockWithGui runs an event loop until the reply arrives or 5 s pass, which lets the
        // plug-in answer on this same thread.
        return client.call(message, QDBus::BlockWithGui, 5000);
    }

    QDBusMessage callPlayer(const QString& method, const QVariantList& arguments) {
        return callPlayer(QStringLiteral("org.mpris.MediaPlayer2.Player"), method, arguments);
    }

    QVariant playerProperty(const QString& name) {
        const auto reply = callPlayer(QStringLiteral("org.freedesktop.DBus.Properties"), "Get",
                                      {"org.mpris.MediaPlayer2.Player", name});
        // A Get reply carries its value inside a D-Bus variant, so one layer has to be removed to
        // reach the value itself.
        return qdbus_cast<QDBusVariant>(reply.arguments().value(0)).variant();
    }

    // Set expects a variant as its third argument. The QDBusVariant wrapper gives it that type; a
    // bare double would be sent as a plain "d" and not match the signature.
    void setPlayerProperty(const QString& name, const QVariant& value) {
        callPlayer(
            QStringLiteral("org.freedesktop.DBus.Properties"), "Set",
            {"org.mpris.MediaPlayer2.Player", name, QVariant::fromValue(QDBusVariant(value))});
    }

    // A call from the observer is answered after every signal the plug-in sent before it (the
    // bus keeps the order of one sender's messages), so once the answer is here so are they.
    void receiveAllSent(QDBusConnection& observer) {
        auto message = QDBusMessage::createMethodCall(
            plugin.busName(), path, QStringLiteral("org.freedesktop.DBus.Properties"), "Get");
        message.setArguments({"org.mpris.MediaPlayer2.Player", "PlaybackStatus"});
        observer.call(message, QDBus::BlockWithGui, 5000);
        // QtDBus hands a signal to its slot as an event posted to the receiver's thread. Draining
        // the queue here makes the recorder's list complete before a test reads it.
        QCoreApplication::sendPostedEvents();
    }

    // Returns as soon as at least that many commands are recorded, or false after 5 s. Waiting
    // between commands also keeps their order fixed.
    bool waitForCommands(qsizetype count) {
        return QTest::qWaitFor([&] { return target.commands.size() >= count; }, 5000);
    }

    // Connection names are shared by the whole process, and connectToBus returns an existing
    // connection of the same name. Removing it gives the next test a fresh one.
    void TearDown() override { QDBusConnection::disconnectFromBus(clientName); }

    static inline const QString clientName = QStringLiteral("client");
    MprisMediaSessionPlugin plugin;
    AppAudioHandler handler{&plugin};
    FakeCommandTarget target;
    QDBusConnection client = QDBusConnection::connectToBus(QDBusConnection::SessionBus, clientName);
};

} // namespace

TEST_F(MprisSessionTest, PlayerctlReadsStatusAndMetadata) {
    // Nothing has been published yet, so the plug-in reports its initial state.
    EXPECT_EQ(playerctl({"status"}), "Stopped");

    handler.updateCurrentMediaItem(song());
    publish(true, true, false);
    EXPECT_EQ(playerctl({"status"}), "Playing");
    EXPECT_EQ(playerctl({"metadata", "--format",
                         "{{mpris:trackid}}|{{xesam:title}}|{{xesam:artist}}|{{xesam:album}}|"
                         "{{mpris:length}}|{{mpris:artUrl}}"}),
              // playerctl quotes an object path, and only that: the track-id has type "o".
              "'/varnette/track/bvid_3aBV1A_3acid_3a7'|晴天|Jay|我的收藏|215000000|"
              "https://i0.hdslb.com/bfs/a.jpg");

    publish(false, true, false);
    EXPECT_EQ(playerctl({"status"}), "Paused");
}

TEST_F(MprisSessionTest, PlayerctlCommandsReachTheController) {
    handler.updateCurrentMediaItem(song());
    // The queue has a next entry but no previous one, which decides what the skip commands below
    // may do.
    publish(true, true, false, 10s);

    playerctl({"play-pause"});
    ASSERT_TRUE(waitForCommands(1));
    // The target only records and does not change any state, so the pause has to be published by
    // hand. Without it the second play-pause would ask for a pause again.
    publish(false, true, false, 10s);
    playerctl({"play-pause"});
    ASSERT_TRUE(waitForCommands(2));
    playerctl({"next"});
    ASSERT_TRUE(waitForCommands(3));
    // No previous entry: CanGoPrevious is false and Previous does nothing.
    playerctl({"previous"});
    playerctl({"position", "30"});
    // The fourth command must be the seek. Had "previous" got through, it would take that place
    // and the final comparison would fail.
    ASSERT_TRUE(waitForCommands(4));

    EXPECT_EQ(target.commands, (QStringList{"pause", "play", "skipToNext", "seek 30000000"}));
}

TEST_F(MprisSessionTest, SetPositionChecksTheTrackAndTheRangeAndSeekIsRelative) {
    handler.updateCurrentMediaItem(song());
    // The state is paused at 100 s, and the recording target publishes nothing back. The base of
    // the relative seeks therefore stays 100 s, whatever was asked before.
    publish(false, false, false, 100s);
    const auto current =
        QVariant::fromValue(QDBusObjectPath(varnette::host::mprisTrackPath(song().id)));
    const auto other =
        QVariant::fromValue(QDBusObjectPath(varnette::host::mprisTrackPath("bvid:BV9Z:cid:1")));

    using Request = std::pair<QVariant, qlonglong>;
    // Of the four requests only the last counts: the first names another track, -1 lies before the
    // start, and 216 s lies past the 215 s length.
    for (const auto& [track, position] : std::initializer_list<Request>{
             {other, 5'000'000}, {current, -1}, {current, 216'000'000}, {current, 5'000'000}}) {
        // A request that is ignored still gets an ordinary reply, not a D-Bus error.
        EXPECT_EQ(callPlayer("SetPosition", {track, position}).type(), QDBusMessage::ReplyMessage);
    }
    // From 100 s, -200 s is clamped to 0 and +20 s gives 120 s. +500 s would pass the end of the
    // track, and with no next entry it produces no command.
    for (const qlonglong offset : {-200'000'000LL, 20'000'000LL, 500'000'000LL}) {
        EXPECT_EQ(callPlayer("Seek", {offset}).type(), QDBusMessage::ReplyMessage);
    }

    // The list is read without a further wait, so a command has to reach the target by the time
    // its call is answered.
    EXPECT_EQ(target.commands, (QStringList{"seek 5000000", "seek 0", "seek 120000000"}));
}

TEST_F(MprisSessionTest, PropertiesChangedOnlyOnRealChangesAndSeekedAfterAJump) {
    auto observer = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "observer");
    MprisBusRecorder changes;
    MprisBusRecorder seeks;
    // The subscriptions are made before anything is published, because the bus does not repeat
    // signals for late listeners.
    ASSERT_TRUE(observer.connect(baseName, path, "org.freedesktop.DBus.Properties",
                                 "PropertiesChanged", &changes, SLOT(record(QDBusMessage))));
    ASSERT_TRUE(observer.connect(baseName, path, "org.mpris.MediaPlayer2.Player", "Seeked", &seeks,
                                 SLOT(record(QDBusMessage))));

    handler.updateCurrentMediaItem(song());
    publish(false, false, false, 10s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !changes.messages.isEmpty(); }, 5000));
    receiveAllSent(observer);
    // Publishing an item and then a state may take one signal or several, so the count reached
    // here serves as the baseline instead of a fixed number.
    const auto announced = changes.messages.size();

    publish(false, false, false, 10s);
    handler.updateCurrentMediaItem(song());
    // Only the position differs, from 10 s to 60 s. That must give one Seeked signal carrying
    // 60'000'000 and no further PropertiesChanged.
    publish(false, false, false, 60s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seeks.messages.isEmpty(); }, 5000));
    receiveAllSent(observer);

    EXPECT_EQ(changes.messages.size(), announced);
    ASSERT_EQ(seeks.messages.size(), 1);
    EXPECT_EQ(seeks.messages.first().arguments().value(0).toLongLong(), 60'000'000);
    const auto first = changes.messages.first().arguments();
    EXPECT_EQ(first.value(0).toString(), "org.mpris.MediaPlayer2.Player");
    QDBusConnection::disconnectFromBus("observer");
}

TEST_F(MprisSessionTest, PlayerctlReadsThePlayersVolumeAndAsksItForAnother) {
    handler.updateCurrentMediaItem(song());
    publish(true, false, false);
    handler.updateVolume(0.8);
    EXPECT_EQ(playerctl({"volume"}).toDouble(), 0.8);

    playerctl({"volume", "0.5"});
    ASSERT_TRUE(waitForCommands(1));
    // Requests outside 0 to 1 are clamped, so -0.5 arrives as 0 and 1.5 as 1. NaN has no nearest
    // value and is dropped, which leaves three commands for four requests.
    for (const double asked : {-0.5, 1.5, std::nan("")}) {
        setPlayerProperty("Volume", asked);
    }
    EXPECT_EQ(target.commands, (QStringList{"volume 0.5", "volume 0", "volume 1"}));
    // The property is the player's until it publishes the new volume.
    EXPECT_EQ(playerctl({"volume"}).toDouble(), 0.8);
    handler.updateVolume(0.5);
    EXPECT_EQ(playerctl({"volume"}).toDouble(), 0.5);
}

TEST_F(MprisSessionTest, AVolumeChangeIsAnnouncedOnce) {
    auto observer = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "volume-observer");
    MprisBusRecorder changes;
    ASSERT_TRUE(observer.connect(baseName, path, "org.freedesktop.DBus.Properties",
                                 "PropertiesChanged", &changes, SLOT(record(QDBusMessage))));

    handler.updateVolume(0.3);
    // The same volume again must stay silent on the bus.
    handler.updateVolume(0.3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !changes.messages.isEmpty(); }, 5000));
    receiveAllSent(observer);

    // This is an ASSERT because first() below needs a non-empty list.
    ASSERT_EQ(changes.messages.size(), 1);
    const QVariantMap changed =
        qdbus_cast<QVariantMap>(changes.messages.first().arguments().value(1));
    EXPECT_EQ(changed.keys(), QStringList{"Volume"});
    EXPECT_EQ(changed.value("Volume").toDouble(), 0.3);
    QDBusConnection::disconnectFromBus("volume-observer");
}

TEST_F(MprisSessionTest, NextAndPreviousGoAwayWithTheQueue) {
    PlayableItem entry;
    entry.bvid = "BV1";
    handler.updateQueue({entry});
    handler.updateCurrentMediaItem(song());
    publish(true, true, true);
    // The plug-in takes a published state on a later turn of the event loop.
    const auto offers = [&](bool expected) {
        return QTest::qWaitFor(
            [&] {
                return playerProperty("CanGoNext").toBool() == expected &&
                       playerProperty("CanGoPrevious").toBool() == expected;
            },
            5000);
    };
    EXPECT_TRUE(offers(true));

    handler.clearSession();
    // The skips below are sent only after the cleared state is visible; sent earlier, they could
    // still be accepted under the old one.
    EXPECT_TRUE(offers(false));
    playerctl({"next"});
    playerctl({"previous"});
    EXPECT_TRUE(target.commands.isEmpty());
}

// Uses no fixture, since its SetUp insists on getting the base name. Here a second connection of
// this process owns that name first, so a process with id 4242 ends up with the suffix
// ".instance4242".
TEST(MprisBusName, ATakenNameGetsAnInstanceSuffix) {
    auto other = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "other-player");
    ASSERT_TRUE(other.isConnected());
    ASSERT_TRUE(other.interface()->registerService(baseName).value() ==
                QDBusConnectionInterface::ServiceRegistered);

    MprisMediaSessionPlugin plugin;
    runUntilDone(plugin.start({}));

    EXPECT_EQ(
        plugin.busName(),
        QStringLiteral("%1.instance%2").arg(baseName).arg(QCoreApplication::applicationPid()));
    // The bus frees a name when its owner's connection closes. Left open, this one would keep the
    // base name from any fixture test that runs later in the process.
    QDBusConnection::disconnectFromBus("other-player");
}
