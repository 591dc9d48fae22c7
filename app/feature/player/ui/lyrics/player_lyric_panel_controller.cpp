/*
 * Drives the lyric view from the followed lyrics state, the current item and the playback
 * position. A change of state, item, duration or layout runs rebuild(), which updates the panel
 * content and lets syncLyrics() load or clear lines. Position and activity changes skip that and
 * go to syncProgressIfNeeded(). m_loaded records which lyric the view holds; positions sent to the
 * view and seeks coming from it pass only while that record matches the current item.
 */
#include "app/feature/player/ui/lyrics/player_lyric_panel_controller.h"

#include "app/feature/player/logic/player_lyrics_controller.h"
#include "app/feature/player/ui/lyrics/player_lyric_util.h"
#include "platform/async/spawn.h"

#include <cstdlib>

namespace varnette::app {

namespace {

// An inactive panel's view moves only once the position has changed by this much.
constexpr qint64 kInactiveSyncStepMs = 1000;

} // namespace

PlayerLyricPanelController::PlayerLyricPanelController(QObject* parent)
    : QObject(parent) {
    connect(&m_view, &lyrics::LyricViewController::lineTapped, this, [this](qint64 startMs) {
        // The view can still hold the previous item's lines while the next lyrics are being
        // prepared. A tap on one of them would seek the new item to a time from the old one.
        if (loadedForShownItem()) {
            Q_EMIT seekRequested(startMs);
        }
    });
    connect(&m_view, &lyrics::LyricViewController::selectionChanged, this,
            &PlayerLyricPanelController::selectionTimeTextChanged);
    // Nothing is followed yet, so this fills the content from the default state; attach() rebuilds
    // with the real one.
    rebuild();
}

PlayerLyricPanelController::~PlayerLyricPanelController() = default;

void PlayerLyricPanelController::componentComplete() {
    if (!m_attached) {
        attach(nullptr);
    }
}

void PlayerLyricPanelController::attach(state::ProviderContainer* container) {
    m_attached = true;
    m_lyrics.follow(container, [this] { rebuild(); });
    rebuild();
}

void PlayerLyricPanelController::setMobile(bool mobile) {
    if (m_mobile != mobile) {
        m_mobile = mobile;
        rebuild();
    }
}

void PlayerLyricPanelController::setActive(bool active) {
    if (m_active == active) {
        return;
    }
    m_active = active;
    Q_EMIT activeChanged();
    // A panel that becomes active catches up at once, without waiting for the next position.
    syncProgressIfNeeded();
}

QVariant PlayerLyricPanelController::currentItem() const {
    return m_item ? QVariant::fromValue(*m_item) : QVariant();
}

void PlayerLyricPanelController::setCurrentItem(const QVariant& item) {
    // An invalid variant or one of another type means no item, so QML can clear the item with
    // undefined.
    setItem(item.canConvert<PlayableItem>() && item.isValid()
                ? std::optional<PlayableItem>(item.value<PlayableItem>())
                : std::nullopt);
}

void PlayerLyricPanelController::setItem(std::optional<PlayableItem> item) {
    if (m_item == item) {
        return;
    }
    m_item = std::move(item);
    Q_EMIT currentItemChanged();
    rebuild();
}

void PlayerLyricPanelController::setPositionMs(qint64 positionMs) {
    if (m_positionMs == positionMs) {
        return;
    }
    m_positionMs = positionMs;
    Q_EMIT positionMsChanged();
    syncProgressIfNeeded();
}

void PlayerLyricPanelController::setDurationMs(qint64 durationMs) {
    if (m_durationMs == durationMs) {
        return;
    }
    m_durationMs = durationMs;
    Q_EMIT durationMsChanged();
    rebuild();
}

void PlayerLyricPanelController::setAccentColor(const QVariant& value) {
    // A value that is no colour becomes an invalid QColor, which stands for having no accent.
    const QColor color = value.canConvert<QColor>() ? value.value<QColor>() : QColor();
    if (m_accentColor != color) {
        m_accentColor = color;
        Q_EMIT accentColorChanged();
    }
}

void PlayerLyricPanelController::setPrimaryColor(const QColor& color) {
    if (m_primaryColor != color) {
        m_primaryColor = color;
        // Shares the accent's signal because both derived colours are computed from the accent and
        // the primary colour together.
        Q_EMIT accentColorChanged();
    }
}

QColor PlayerLyricPanelController::highlightColor() const {
    return lyricAccentShade(m_accentColor, m_primaryColor, 0.8);
}

QColor PlayerLyricPanelController::toolbarColor() const {
    return lyricAccentShade(m_accentColor, m_primaryColor);
}

QString PlayerLyricPanelController::selectionTimeText() const {
    return m_view.selectionActive() ? formatLyricSelectionTime(m_view.selectionStartMs())
                                    : QString();
}

void PlayerLyricPanelController::rebuild() {
    const PlayerLyricsState& state = m_lyrics.state();
    const LyricPanelContent content = chooseLyricPanelContent(state, m_item);
    const LyricStatusTexts texts = lyricStatusTexts(content.status, m_mobile, state);
    // The texts are compared too: a new error message for the same item changes neither status nor
    // key.
    if (content != m_content || texts != m_texts) {
        m_content = content;
        m_texts = texts;
        Q_EMIT contentChanged();
    }
    syncLyrics();
}

void PlayerLyricPanelController::syncLyrics() {
    const PlayerLyricsState& state = m_lyrics.state();
    const QString text = state.rawLyrics ? state.rawLyrics->trimmed() : QString();
    // The id is required along with the text, as it is dereferenced below and identifies the
    // loaded lyric.
    const bool hasText = !text.isEmpty() && state.stableId;
    if (hasText) {
        // Parsed once per lyric, and again for line-timed text only when the duration moves:
        // the panel rebuilds on every change of state, item or layout.
        const bool loaded = m_loaded && m_loaded->stableId == *state.stableId &&
                            m_loaded->text == text &&
                            (m_loaded->kind != lyrics::TimedTextKind::lineTimed ||
                             m_loaded->durationMs == m_durationMs);
        if (!loaded) {
            RenderableLyrics renderable = buildRenderableLyrics(text, m_durationMs);
            m_loaded = LoadedLyrics{*state.stableId, text, renderable.kind, m_durationMs};
            ++m_loadCount;
            m_view.loadLines(std::move(renderable.lines));
        }
    } else if (m_loaded) {
        // Clears the view once; later rebuilds without text find m_loaded empty and skip this.
        m_loaded.reset();
        // Clearing counts as a load too.
        ++m_loadCount;
        m_view.loadLines({});
    }
    // After any load: the state's offset always wins over a text's own offset tag.
    m_view.setOffsetMs(state.lyricOffsetMs);
    if (hasText) {
        syncProgressIfNeeded();
    }
}

void PlayerLyricPanelController::syncProgressIfNeeded() {
    if (m_active) {
        // Forgetting the last position while active means the first call after the panel turns
        // inactive is never held back.
        m_lastSyncedPosition.reset();
        syncProgress();
        return;
    }
    // The distance is absolute, so seeking back counts as well. After a sync at 5000, a position
    // of 5999 is skipped, while 6000 and 4000 go through.
    if (m_lastSyncedPosition &&
        std::llabs(m_positionMs - *m_lastSyncedPosition) < kInactiveSyncStepMs) {
        return;
    }
    m_lastSyncedPosition = m_positionMs;
    syncProgress();
}

bool PlayerLyricPanelController::loadedForShownItem() const {
    return m_item && m_loaded && m_loaded->stableId == m_item->stableId();
}

void PlayerLyricPanelController::syncProgress() {
    if (loadedForShownItem()) {
        m_view.setPositionMs(m_positionMs);
    }
}

void PlayerLyricPanelController::retry() {
    if (PlayerLyricsController* lyrics = m_lyrics.controller()) {
        async::spawn(lyrics->retryCurrent(), QStringLiteral("lyrics retry"));
    }
}

void PlayerLyricPanelController::playSelection() {
    if (!m_view.selectionActive()) {
        return;
    }
    // The start is read first because it belongs to the selection that the next call ends. The
    // selection ends even when no seek follows.
    const qint64 start = m_view.selectionStartMs();
    m_view.endSelection();
    if (loadedForShownItem()) {
        Q_EMIT seekRequested(start);
    }
}

QString PlayerLyricPanelController::searchKeyword() const {
    return resolveLyricSearchKeyword(m_item, m_lyrics.state());
}

} // namespace varnette::app
