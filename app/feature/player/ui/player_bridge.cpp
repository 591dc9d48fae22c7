/*
 * Mirrors the followed controller's state and the sampled progress into the fields QML binds to,
 * and hands QML's calls to that controller. follow sets up both sources and unfollow ends them:
 * take copies each new state, takeProgress each progress snapshot. Until a snapshot is known, take
 * derives the progress from the state instead. Most calls go through start, which launches the
 * controller's task without waiting for it, so their effects come back through the two sources.
 */
#include "app/feature/player/ui/player_bridge.h"

#include "app/common/app_logger.h"
#include "app/common/set_and_notify.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "app/feature/player/logic/player_progress_provider.h"
#include "app/feature/player/ui/controls/player_quality_labels.h"
#include "app/feature/player/ui/player_display_format.h"
#include "platform/async/spawn.h"

#include <QCoro/QCoroQml>
#include <QQmlEngine>
#include <chrono>
#include <cmath>
#include <exception>
#include <mutex>
#include <tuple>
#include <utility>

namespace varnette::app {

namespace {

qint64 wholeMilliseconds(std::chrono::microseconds value) {
    // The cast cuts toward zero: 1999 microseconds give 1 millisecond.
    return std::chrono::duration_cast<std::chrono::milliseconds>(value).count();
}

QString hintName(const std::optional<PlayerStatusHint>& hint) {
    if (!hint) {
        return {};
    }
    const QString text = toString(*hint);
    // Keeps what follows the first dot, so "Hint.buffering" would give "buffering". Without a dot
    // indexOf returns -1, and mid(0) keeps the whole text.
    return text.mid(text.indexOf(u'.') + 1);
}

QVariantList qualityOptionsOf(const SharedAudioStream& stream) {
    return stream ? audioQualityRows(stream->qualityOptions) : QVariantList();
}

} // namespace

PlayerBridge& PlayerBridge::instance() {
    // Never destroyed: QML engines may outlive the application object's last turn.
    static PlayerBridge* const bridge = new PlayerBridge(nullptr);
    return *bridge;
}

PlayerBridge* PlayerBridge::create(QQmlEngine*, QJSEngine*) {
    // QML reads the results of the calls that return one through QCoro's task type.
    static std::once_flag qmlTaskTypes;
    std::call_once(qmlTaskTypes, [] { QCoro::Qml::registerTypes(); });
    PlayerBridge* bridge = &instance();
    // Otherwise an engine could delete the shared object when it goes away and leave instance()
    // with a dangling reference for the next engine.
    QQmlEngine::setObjectOwnership(bridge, QQmlEngine::CppOwnership);
    return bridge;
}

PlayerBridge::PlayerBridge(QObject* parent)
    : QObject(parent) {}

void PlayerBridge::follow(state::ProviderContainer& container) {
    // Ends the former follow first, so an earlier progress object cannot go on feeding this bridge
    // beside the new one.
    unfollow();
    m_player.follow(
        container, playerControllerProvider,
        [this](const std::optional<PlayerState>&, const PlayerState& next) { take(next); });
    m_progressSubscription = container.watch(playerProgressProvider);
    PlayerProgress& progress = container.read(playerProgressProvider);
    m_latestProgress = progress.latest();
    m_progressConnection = connect(&progress, &PlayerProgress::sampled, this,
                                   [this](const PlayerProgressSnapshot& snapshot) {
                                       m_latestProgress = snapshot;
                                       takeProgress(snapshot);
                                   });
    // Fills the position and duration now instead of at the first sample. It has to come after
    // m_latestProgress is read from the provider.
    takeProgress(resolvePlayerProgressSnapshot(m_latestProgress, m_state));
}

void PlayerBridge::unfollow() {
    disconnect(m_progressConnection);
    m_player.reset();
    m_progressSubscription.reset();
    // An empty snapshot sends take back to deriving the progress from the state, so a position
    // from the former run is not kept as the latest one.
    m_latestProgress.reset();
}

void PlayerBridge::take(const PlayerState& state) {
    m_state = state;
    // The fields below change one after another, each with its own signal. A handler of an early
    // signal can therefore still read the old value of a later field.
    m_queue.update(state.queue, state.currentQueueIndex);
    setAndNotify(this, m_currentItem, state.currentItem, &PlayerBridge::currentItemChanged);
    setAndNotify(this, m_hasQueue, state.hasQueue(), &PlayerBridge::hasQueueChanged);
    setAndNotify(this, m_hasPrevious, state.hasPrevious(), &PlayerBridge::hasPreviousChanged);
    // The optional index is read only when the state calls it active; QML gets -1 otherwise.
    setAndNotify(this, m_currentQueueIndex,
                 state.hasActiveQueueIndex() ? *state.currentQueueIndex : -1,
                 &PlayerBridge::currentQueueIndexChanged);
    setAndNotify(this, m_queueSourceLabel, state.queueSourceLabel.value_or(QString()),
                 &PlayerBridge::queueSourceLabelChanged);
    setAndNotify(this, m_queueMode, static_cast<int>(state.queueMode),
                 &PlayerBridge::queueModeChanged);
    setAndNotify(this, m_isLoading, state.isLoading, &PlayerBridge::isLoadingChanged);
    setAndNotify(this, m_isReady, state.isReady, &PlayerBridge::isReadyChanged);
    setAndNotify(this, m_hasSettledEntry, state.hasSettledEntry(),
                 &PlayerBridge::hasSettledEntryChanged);
    setAndNotify(this, m_isPlaying, state.isPlaying, &PlayerBridge::isPlayingChanged);
    setAndNotify(this, m_isBuffering, state.isBuffering, &PlayerBridge::isBufferingChanged);
    setAndNotify(this, m_statusHint, hintName(state.statusHint), &PlayerBridge::statusHintChanged);
    setAndNotify(this, m_errorMessage, state.errorMessage.value_or(QString()),
                 &PlayerBridge::errorMessageChanged);
    setAndNotify(this, m_volume, state.volume, &PlayerBridge::volumeChanged);
    const QString label =
        state.audioStream ? state.audioStream->qualityLabel.value_or(QString()) : QString();
    const QVariantList options = qualityOptionsOf(state.audioStream);
    // Both values share one signal, so they are compared and stored as a pair: a change of either
    // one, or of both, is a single qualityChanged.
    setAndNotify(this, std::tie(m_qualityLabel, m_qualityOptions), std::tuple(label, options),
                 &PlayerBridge::qualityChanged);
    setAndNotify(this, m_partCount, static_cast<int>(state.availableParts.size()),
                 &PlayerBridge::partCountChanged);
    const QString author = state.currentItem ? state.currentItem->author : QString();
    setAndNotify(this, m_subtitle, buildPlayerSubtitle(author, state),
                 &PlayerBridge::subtitleChanged);
    setAndNotify(this, m_durationLabel, resolvePlayerDurationLabel(state, state.currentItem),
                 &PlayerBridge::durationLabelChanged);
    // Once a snapshot has arrived, the position and duration belong to the samples, and a state
    // change no longer touches them.
    if (!m_latestProgress) {
        takeProgress(resolvePlayerProgressSnapshot(std::nullopt, state));
    }
}

void PlayerBridge::takeProgress(const PlayerProgressSnapshot& snapshot) {
    // The value is cut to milliseconds before it is compared: samples at 1200100 and 1200900
    // microseconds are both 1200, so the second one notifies nothing.
    setAndNotify(this, m_positionMs, wholeMilliseconds(snapshot.position),
                 &PlayerBridge::positionMsChanged);
    setAndNotify(this, m_durationMs, snapshot.duration ? wholeMilliseconds(*snapshot.duration) : 0,
                 &PlayerBridge::durationMsChanged);
    setAndNotify(this, m_progressReady, snapshot.isReady, &PlayerBridge::progressReadyChanged);
}

QVariant PlayerBridge::currentItem() const {
    // QML sees an invalid QVariant as undefined, which is how a missing item reaches a binding.
    return m_currentItem ? QVariant::fromValue(*m_currentItem) : QVariant();
}

QString PlayerBridge::positionText() const {
    return formatPlayerDuration(std::chrono::milliseconds(m_positionMs));
}

QString PlayerBridge::durationText() const {
    return formatPlayerDuration(std::chrono::milliseconds(m_durationMs));
}

PlayerController* PlayerBridge::controller() const {
    return m_player.get();
}

qint64 PlayerBridge::fractionTargetMs(qint64 durationMs, double fraction) {
    // std::llround rounds halves away from zero.
    return std::llround(static_cast<double>(durationMs) * fraction);
}

// Each call is started and left to run; its failure is logged, and what it changes comes
// back through the state.
template <typename Call>
void PlayerBridge::start(const char* what, Call call) {
    if (PlayerController* player = controller()) {
        // The callable runs here, before the caller returns, so a lambda that merely returns the
        // controller's task can capture arguments by reference. A lambda that is itself a
        // coroutine may resume after its closure is gone and must not rely on captures.
        async::spawn(call(*player), QString::fromLatin1(what));
    }
}

void PlayerBridge::play() {
    start("playing", [&](PlayerController& player) { return player.play(); });
}

void PlayerBridge::pause() {
    start("pausing", [&](PlayerController& player) { return player.pause(); });
}

void PlayerBridge::togglePlayback() {
    start("toggling playback", [&](PlayerController& player) { return player.togglePlayback(); });
}

void PlayerBridge::skipToNext() {
    start("skipping to the next item",
          [&](PlayerController& player) { return player.skipToNext(); });
}

void PlayerBridge::skipToPrevious() {
    start("skipping to the previous item",
          [&](PlayerController& player) { return player.skipToPrevious(); });
}

void PlayerBridge::seekToMs(qint64 positionMs) {
    start("seeking", [&](PlayerController& player) {
        // A negative target such as -500 becomes 0. The duration is not consulted here.
        return player.seek(std::chrono::milliseconds(std::max<qint64>(positionMs, 0)));
    });
}

void PlayerBridge::seekToFraction(double fraction) {
    // NaN has to stop here, since std::clamp cannot bound it and std::llround has no defined
    // result for it. An infinite fraction is refused too, not clamped to an end.
    if (m_durationMs <= 0 || !std::isfinite(fraction)) {
        return;
    }
    // With a duration of 240000 ms, 0.25 seeks to 60000, and 1.3 is clamped to 1 and seeks to
    // 240000.
    seekToMs(fractionTargetMs(m_durationMs, std::clamp(fraction, 0.0, 1.0)));
}

void PlayerBridge::setVolume(double volume) {
    start("setting the volume", [&](PlayerController& player) { return player.setVolume(volume); });
}

void PlayerBridge::toggleMute() {
    // The wrapper drops the volume that toggleMute returns. It is a coroutine itself, so it
    // captures nothing and takes the player as its parameter.
    start("toggling mute",
          [](PlayerController& player) -> QCoro::Task<void> { co_await player.toggleMute(); });
}

QCoro::QmlTask PlayerBridge::toggleMuteReturningVolume() {
    return toggleMuteForVolume();
}

QCoro::Task<double> PlayerBridge::toggleMuteForVolume() {
    PlayerController* player = controller();
    if (!player) {
        co_return m_volume;
    }
    try {
        // Awaited inside the try, so a failure that comes while the task runs is caught here too
        // and does not reach the caller.
        co_return co_await player->toggleMute();
    } catch (const std::exception&) {
        // A QML caller has no way to take a failure; it shows the volume as it stands.
        AppLogger(QStringLiteral("PlayerBridge"))
            .w(QStringLiteral("toggling mute failed"), std::current_exception());
    }
    // Read after the failure, so it includes any volume change that take brought in while the
    // toggle was running.
    co_return m_volume;
}

void PlayerBridge::setQueueMode(int mode) {
    // QML passes a plain int, and shuffle serves as the upper bound. An enumerator placed after it
    // would be refused until this test is changed.
    if (mode < 0 || mode > static_cast<int>(PlayerQueueMode::shuffle)) {
        return;
    }
    if (PlayerController* player = controller()) {
        // Called directly and not through start, so no task is spawned for a change of mode.
        player->setQueueMode(static_cast<PlayerQueueMode>(mode));
    }
}

void PlayerBridge::toggleQueueMode() {
    if (PlayerController* player = controller()) {
        player->toggleQueueMode();
    }
}

void PlayerBridge::switchAudioQuality(const QVariant& qualityId) {
    std::optional<int> id;
    // Undefined from QML arrives as an invalid variant and null as a null one. Both leave the id
    // empty, which differs from passing the id 0.
    if (qualityId.isValid() && !qualityId.isNull()) {
        id = qualityId.toInt();
    }
    start("switching the audio quality",
          [&](PlayerController& player) { return player.switchCurrentAudioQuality(id); });
}

void PlayerBridge::skipToQueueIndex(int index) {
    // This call, the removal and the move pass their indexes on as given; the bridge does not
    // compare them with the queue.
    start("playing a queue entry",
          [&](PlayerController& player) { return player.skipToQueueIndex(index); });
}

void PlayerBridge::removeQueueItemAt(int index) {
    start("removing a queue entry",
          [&](PlayerController& player) { return player.removeQueueItemAt(index); });
}

void PlayerBridge::reorderQueueItem(int from, int to) {
    start("moving a queue entry",
          [&](PlayerController& player) { return player.reorderQueueItem(from, to); });
}

void PlayerBridge::clearQueue() {
    start("clearing the queue", [&](PlayerController& player) { return player.clearQueue(); });
}

} // namespace varnette::app
