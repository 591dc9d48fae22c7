/*
 * Backs the offset sheet and the manual search sheet, which both read the lyrics state through a
 * LyricsStateFollower. attach() subscribes and then reads the state once, and later changes arrive
 * through the callback. User actions are spawned as coroutines on the lyrics controller, and what
 * they do comes back through that state. While there is no controller, no such work is started.
 */
#include "app/feature/player/ui/lyrics/lyric_sheet_controllers.h"

#include "app/feature/player/logic/player_lyrics_controller.h"
#include "app/feature/player/ui/lyrics/player_lyric_util.h"
#include "platform/async/spawn.h"

#include <QPointer>

namespace varnette::app {

int LyricSearchResultsModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is itself a row and has no children.
    return parent.isValid() ? 0 : int(m_hits.size());
}

QVariant LyricSearchResultsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_hits.size()) {
        return {};
    }
    const TunelinkSearchItem& hit = m_hits[index.row()];
    if (role == NameRole) {
        const QString name = hit.name.trimmed();
        return name.isEmpty() ? QStringLiteral("未知歌曲") : name;
    }
    if (role == ArtistRole) {
        const QString artist = hit.artist.trimmed();
        return artist.isEmpty() ? QStringLiteral("未知歌手") : artist;
    }
    return {};
}

QHash<int, QByteArray> LyricSearchResultsModel::roleNames() const {
    return {{NameRole, "name"}, {ArtistRole, "artist"}};
}

void LyricSearchResultsModel::setHits(const QList<TunelinkSearchItem>& hits) {
    // The server is part of the key, so equal ids from two servers count as different hits.
    replaceRows(m_hits, hits, [](const TunelinkSearchItem& hit) {
        return std::pair(static_cast<int>(hit.server), hit.id);
    });
}

void LyricOffsetSheetController::componentComplete() {
    // An attach() made before QML finishes the element keeps its container; otherwise the null
    // argument selects the screens' own.
    if (!m_attached) {
        attach(nullptr);
    }
}

void LyricOffsetSheetController::attach(state::ProviderContainer* container) {
    m_attached = true;
    m_lyrics.follow(container, [this] {
        // offsetText() reads the live state and already gives the new text here, so the text last
        // announced has to be kept in m_shown for the comparison. Other changes of the lyrics
        // state then cause no signal.
        if (offsetText() != m_shown) {
            m_shown = offsetText();
            Q_EMIT offsetTextChanged();
        }
    });
    // Announced without a comparison, as a binding may have read the text before there was a state
    // to follow.
    m_shown = offsetText();
    Q_EMIT offsetTextChanged();
}

QString LyricOffsetSheetController::offsetText() const {
    return formatLyricOffset(m_lyrics.state().lyricOffsetMs);
}

void LyricOffsetSheetController::adjust(int deltaMs) {
    if (PlayerLyricsController* lyrics = m_lyrics.controller()) {
        async::spawn(lyrics->adjustOffset(deltaMs), QStringLiteral("lyric offset"));
    }
}

void LyricSearchSheetController::componentComplete() {
    if (!m_attached) {
        attach(nullptr);
    }
}

void LyricSearchSheetController::attach(state::ProviderContainer* container) {
    m_attached = true;
    m_lyrics.follow(container, [this] { refresh(); });
    refresh();
}

void LyricSearchSheetController::setInitialKeyword(const QString& keyword) {
    if (m_initialKeyword != keyword) {
        m_initialKeyword = keyword;
        Q_EMIT initialKeywordChanged();
    }
}

QStringList LyricSearchSheetController::serverLabels() {
    QStringList labels;
    for (TunelinkServer server : tunelinkServers()) {
        labels.append(tunelinkServerLabel(server));
    }
    return labels;
}

void LyricSearchSheetController::refresh() {
    const PlayerLyricsState& state = m_lyrics.state();
    QString area;
    QString error;
    // The order decides which area wins. Hits from an earlier search stay visible while a new one
    // runs, so loading needs an empty list, and an error hides hits that are still there.
    if (state.isSearching && state.searchResults.isEmpty()) {
        area = QStringLiteral("loading");
    } else if (state.manualSearchError && !state.manualSearchError->isEmpty()) {
        area = QStringLiteral("error");
        error = *state.manualSearchError;
    } else if (!state.searchResults.isEmpty()) {
        area = QStringLiteral("list");
    } else {
        area = QStringLiteral("empty");
    }
    // The rows are set before the signal, so a view that switches to the list finds them in place.
    m_results.setHits(state.searchResults);
    // The wanted flag is the opposite of isSearching, so equality means it is out of date: rows
    // enabled (true) during a search (true) must be turned off.
    if (area != m_area || error != m_errorText || m_rowsEnabled == state.isSearching) {
        m_area = area;
        m_errorText = error;
        m_rowsEnabled = !state.isSearching;
        Q_EMIT resultAreaChanged();
    }
}

void LyricSearchSheetController::start() {
    const QString keyword = m_initialKeyword.trimmed();
    PlayerLyricsController* lyrics = m_lyrics.controller();
    if (keyword.isEmpty() || !lyrics) {
        return;
    }
    async::spawn(lyrics->searchManual(keyword, TunelinkServer::netease),
                 QStringLiteral("manual lyrics search"));
}

void LyricSearchSheetController::submit(const QString& text) {
    if (PlayerLyricsController* lyrics = m_lyrics.controller()) {
        // The index starts at 0 and changes only in chooseServer(), after its range check.
        async::spawn(lyrics->searchManual(text, tunelinkServers().value(m_serverIndex)),
                     QStringLiteral("manual lyrics search"));
    }
}

void LyricSearchSheetController::chooseServer(int index, const QString& text) {
    if (index < 0 || index >= tunelinkServers().size() || index == m_serverIndex) {
        return;
    }
    // The index has to change before submit(), which takes the server from it.
    m_serverIndex = index;
    Q_EMIT serverIndexChanged();
    submit(text);
}

void LyricSearchSheetController::apply(int row) {
    // Rows are locked during a search, since its results may replace the hit under the user's
    // finger.
    if (row < 0 || row >= m_results.hits().size() || !m_rowsEnabled) {
        return;
    }
    async::spawn(applyHit(m_results.hits()[row]), QStringLiteral("manual lyrics result"));
}

// Takes the hit by value: a reference into the model could dangle once the coroutine is suspended
// and the rows are replaced.
QCoro::Task<void> LyricSearchSheetController::applyHit(TunelinkSearchItem hit) {
    PlayerLyricsController* lyrics = m_lyrics.controller();
    if (!lyrics) {
        co_return;
    }
    // The sheet may be destroyed during the wait. After the co_await no member may be touched
    // until this pointer has been checked.
    QPointer<LyricSearchSheetController> self(this);
    co_await lyrics->applyManualResult(std::move(hit));
    if (!self) {
        co_return;
    }
    // Read again after the wait, so it reflects the outcome of applying. A missing and an empty
    // error both count as success.
    const PlayerLyricsState& state = m_lyrics.state();
    if (!state.manualSearchError || state.manualSearchError->isEmpty()) {
        Q_EMIT closeRequested();
    }
}

} // namespace varnette::app
