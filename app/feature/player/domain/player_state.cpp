/*
 * Derives changed copies of the player's state, prints it and hashes it. The with methods leave
 * the state they are called on untouched and return a copy with one field set, so calls can be
 * chained. The text form and the hash each list the fields by hand, so a new field has to be added
 * to them separately, whereas the defaulted equality picks it up by itself.
 */
#include "app/feature/player/domain/player_state.h"

#include "app/common/record_support.h"

#include "app/feature/player/domain/player_record_text.h"

#include <QHashFunctions>
#include <QStringList>

namespace varnette::app {

namespace {

// A template because it serves both the plain list of parts and the queue, whose iteration yields
// replaced entries in place of the originals. An empty sequence gives [].
template <typename Items>
QString itemsText(const Items& items) {
    QStringList texts;
    texts.reserve(items.size());
    for (const auto& item : items) {
        texts.append(item.toString());
    }
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace

// Copying the whole state does not copy the entries of its lists: Qt's containers share their
// memory until one side is written to.
PlayerState PlayerState::withCurrentItem(std::optional<PlayableItem> value) const {
    PlayerState next = *this;
    next.currentItem = std::move(value);
    return next;
}

PlayerState PlayerState::withAudioStream(SharedAudioStream value) const {
    PlayerState next = *this;
    next.audioStream = std::move(value);
    return next;
}

PlayerState PlayerState::withCurrentQueueIndex(std::optional<int> value) const {
    PlayerState next = *this;
    next.currentQueueIndex = value;
    return next;
}

PlayerState PlayerState::withQueueSourceLabel(std::optional<QString> value) const {
    PlayerState next = *this;
    next.queueSourceLabel = std::move(value);
    return next;
}

PlayerState PlayerState::withDuration(std::optional<std::chrono::microseconds> value) const {
    PlayerState next = *this;
    next.duration = value;
    return next;
}

PlayerState PlayerState::withStatusHint(std::optional<PlayerStatusHint> value) const {
    PlayerState next = *this;
    next.statusHint = value;
    return next;
}

PlayerState PlayerState::withErrorMessage(std::optional<QString> value) const {
    PlayerState next = *this;
    next.errorMessage = std::move(value);
    return next;
}

QString PlayerState::toString() const {
    using record_text::of;
    // The free toString functions are called with their namespace because the member of the same
    // name hides them inside this method. The order here is the order of the fields in the struct.
    const QStringList fields{
        QStringLiteral("currentItem: ") +
            (currentItem ? currentItem->toString() : QStringLiteral("null")),
        QStringLiteral("audioStream: ") +
            (audioStream ? audioStream->toString() : QStringLiteral("null")),
        QStringLiteral("availableParts: ") + itemsText(availableParts),
        QStringLiteral("queue: ") + itemsText(queue),
        QStringLiteral("currentQueueIndex: ") + of(currentQueueIndex),
        QStringLiteral("queueSourceLabel: ") + of(queueSourceLabel),
        QStringLiteral("queueMode: ") + varnette::app::toString(queueMode),
        QStringLiteral("isLoading: ") + of(isLoading),
        QStringLiteral("isReady: ") + of(isReady),
        QStringLiteral("isPlaying: ") + of(isPlaying),
        QStringLiteral("isBuffering: ") + of(isBuffering),
        QStringLiteral("volume: ") + of(volume),
        QStringLiteral("position: ") + of(position),
        QStringLiteral("bufferedPosition: ") + of(bufferedPosition),
        QStringLiteral("duration: ") + of(duration),
        QStringLiteral("statusHint: ") +
            (statusHint ? varnette::app::toString(*statusHint) : QStringLiteral("null")),
        QStringLiteral("errorMessage: ") + of(errorMessage),
    };
    return QStringLiteral("PlayerState(") + fields.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Each step takes the hash so far as its seed, so every field influences the result and the order
// of the steps matters. States that compare equal must hash equal, so each field has to be hashed
// by the same notion of sameness that the equality uses.
size_t qHash(const PlayerState& state, size_t seed) {
    size_t hash = hashOptional(state.currentItem, seed);
    // The stream counts by address, matching its comparison by identity; hashing its contents
    // would add nothing to that equality.
    hash = qHashMulti(hash, quintptr(state.audioStream.get()));
    hash = qHashRange(state.availableParts.cbegin(), state.availableParts.cend(), hash);
    hash = qHash(state.queue, hash);
    hash = hashOptional(state.currentQueueIndex, hash);
    hash = hashOptional(state.queueSourceLabel, hash);
    hash = qHashMulti(hash, int(state.queueMode), state.isLoading, state.isReady, state.isPlaying,
                      state.isBuffering, state.volume, state.position.count(),
                      state.bufferedPosition.count());
    // The optional is rebuilt around the plain count, so an unknown duration is passed on as
    // absent and not as zero. The status hint below is treated the same way, with its enumerator
    // as an int.
    hash =
        hashOptional(state.duration ? std::optional(state.duration->count()) : std::nullopt, hash);
    hash =
        hashOptional(state.statusHint ? std::optional(int(*state.statusHint)) : std::nullopt, hash);
    return hashOptional(state.errorMessage, hash);
}

} // namespace varnette::app
