#pragma once

// A scripted loader and engine for the player controller: resolutions succeed unless told
// otherwise, may be held until released, and every call is recorded.
#include "app/feature/player/data/bili_player_exception.h"
#include "app/feature/player/engine/player_playback_backend.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <qcoro/qcorosignal.h>
#include <stdexcept>

namespace varnette::app::testing {

class FakePlaybackBackend : public PlayerPlaybackBackend {
public:
    // Resolutions of these stable ids fail with the site's code (unavailable entries).
    QHash<QString, int> unavailableCodes;
    // Resolutions of these stable ids wait until released.
    QSet<QString> heldResolutions;
    // Remote sources of these stable ids fail once, when the entry came from memory.
    QSet<QString> expiredOnce;
    // While set, stop() reports the engine idle at once but completes only when it is cleared.
    bool holdStops = false;
    // The cid a resolution adds to an item without one.
    qint64 resolvedCid = 900;
    std::optional<std::chrono::seconds> streamDuration = std::chrono::seconds(200);
    // The parts a resolution lists, by the video's bvid; none for the others.
    QHash<QString, QList<PlayableItem>> partsOf;

    QStringList resolved; // stable ids asked for, in order (memory hits included)
    QStringList sources;  // stable ids given to the engine
    QList<std::chrono::microseconds> sourceStarts;
    QStringList cached; // stable ids handed to the audio cache, in order
    int plays = 0;
    int pauses = 0;
    int stops = 0;
    int disposes = 0;
    QList<std::chrono::microseconds> seeks;
    QList<double> volumes;

    ~FakePlaybackBackend() override { *m_alive = false; }

    void release(const QString& stableId) { heldResolutions.remove(stableId); }

    QCoro::Task<ResolvedQueueEntry> resolveQueueEntry(PlayableItem item,
                                                      std::optional<int>) override {
        const QString id = item.stableId();
        resolved.append(id);
        // A held resolution can outlive its test: it then wakes after the fake is gone.
        const auto alive = m_alive;
        while (heldResolutions.contains(id)) {
            co_await tick();
            if (!*alive) {
                throw std::runtime_error("the playback backend is gone");
            }
        }
        if (unavailableCodes.contains(id)) {
            throw BiliPlayerException(QStringLiteral("unavailable ") + id, unavailableCodes[id]);
        }
        ResolvedQueueEntry entry;
        entry.item = item;
        if (!entry.item.cid) {
            entry.item.cid = resolvedCid;
        }
        auto stream = std::make_shared<AudioStreamInfo>();
        stream->url = QStringLiteral("http://127.0.0.1/") + id;
        stream->qualityId = 30280;
        stream->duration = streamDuration;
        entry.audioStream = stream;
        entry.availableParts = partsOf.value(item.bvid);
        m_memory.insert(id);
        m_memory.insert(entry.item.stableId());
        co_return entry;
    }

    bool hasResolvedEntry(const PlayableItem& item, std::optional<int>) const override {
        return m_memory.contains(item.stableId());
    }

    QCoro::Task<std::optional<std::chrono::microseconds>>
    setSourceForEntry(ResolvedQueueEntry entry, std::chrono::microseconds start,
                      StatusHintSink onStatusHint, std::optional<QString>, bool) override {
        onStatusHint(PlayerStatusHint::connectingStream);
        const QString id = entry.item.stableId();
        if (expiredOnce.contains(id)) {
            expiredOnce.remove(id);
            throw std::runtime_error("HTTP 403");
        }
        sources.append(id);
        sourceStarts.append(start);
        Q_EMIT playerStateStream({false, audio::AudioProcessingState::ready});
        co_return std::nullopt;
    }

    QCoro::Task<void> cacheEntryInBackground(ResolvedQueueEntry entry) override {
        cached.append(entry.item.stableId());
        co_return;
    }

    void removeResolvedEntryCachesForItem(const PlayableItem& item) override {
        m_memory.remove(item.stableId());
    }
    void clearResolvedEntryCache(const PlayableItem& item, PlayerAudioQualityPreference,
                                 std::optional<int>) override {
        m_memory.remove(item.stableId());
    }

    QCoro::Task<void> play() override {
        ++plays;
        Q_EMIT playerStateStream({true, audio::AudioProcessingState::ready});
        co_return;
    }
    QCoro::Task<void> pause() override {
        ++pauses;
        Q_EMIT playerStateStream({false, audio::AudioProcessingState::ready});
        co_return;
    }
    QCoro::Task<void> stop() override {
        ++stops;
        Q_EMIT playerStateStream({false, audio::AudioProcessingState::idle});
        const auto alive = m_alive;
        while (holdStops) {
            co_await tick();
            if (!*alive) {
                throw std::runtime_error("the playback backend is gone");
            }
        }
    }
    QCoro::Task<void> seek(std::chrono::microseconds position) override {
        seeks.append(position);
        Q_EMIT positionStream(position);
        co_return;
    }
    QCoro::Task<void> setVolume(double volume) override {
        volumes.append(volume);
        co_return;
    }
    QCoro::Task<void> dispose() override {
        ++disposes;
        co_return;
    }

private:
    // One millisecond on the event loop; `this` may be gone when it ends.
    static QCoro::Task<void> tick() {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(1);
        co_await qCoro(&timer, &QTimer::timeout);
    }

    QSet<QString> m_memory;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace varnette::app::testing
