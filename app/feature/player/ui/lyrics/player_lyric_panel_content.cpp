/*
 * Turns the lyrics state and the current item into what a panel shows. chooseLyricPanelContent
 * picks a status and a key, lyricStatusTexts words that status for mobile or desktop, and
 * lyricPanelStatusName gives it as a string. The functions keep nothing between calls, so a caller
 * can detect a change by comparing results.
 */
#include "app/feature/player/ui/lyrics/player_lyric_panel_content.h"

#include "app/feature/player/domain/playable_item.h"

namespace varnette::app {

LyricPanelContent chooseLyricPanelContent(const PlayerLyricsState& state,
                                          const std::optional<PlayableItem>& item) {
    if (!item) {
        return {LyricPanelStatus::empty, QStringLiteral("empty")};
    }
    const QString id = item->stableId();
    // This check comes before those on loading, lyrics and error, because these flags may still
    // describe the previous item. With a state for "a" and item "b" the result is "preparing-b",
    // even if the lyrics of "a" are there. A state without an id also differs and gives preparing.
    if (state.stableId != id) {
        return {LyricPanelStatus::preparing, QStringLiteral("preparing-") + id};
    }
    // From here the first match wins: loading hides lyrics already held, and lyrics hide an error.
    if (state.isLoading) {
        return {LyricPanelStatus::loading, QStringLiteral("loading-") + id};
    }
    if (state.hasLyrics()) {
        // The id in the key makes it change between two items that both have lyrics: "lyrics-a"
        // becomes "lyrics-b" while the status stays the same.
        return {LyricPanelStatus::lyrics, QStringLiteral("lyrics-") + id};
    }
    if (state.hasError()) {
        return {LyricPanelStatus::error, QStringLiteral("error-") + id};
    }
    return {LyricPanelStatus::noLyrics, QStringLiteral("no-lyrics-") + id};
}

LyricStatusTexts lyricStatusTexts(LyricPanelStatus status, bool mobile,
                                  const PlayerLyricsState& state) {
    LyricStatusTexts texts;
    switch (status) {
    case LyricPanelStatus::empty:
        texts.title =
            mobile ? QStringLiteral("还没有选择播放内容") : QStringLiteral("还没有播放内容");
        texts.message = mobile ? QStringLiteral("从搜索页选一条视频或音频后，这里会显示歌词。")
                               : QStringLiteral("从搜索或收藏中选择一首音乐后，这里会显示歌词。");
        texts.icon = mobile ? QStringLiteral("music_note") : QStringLiteral("lyrics");
        break;
    case LyricPanelStatus::loading:
        texts.title = QStringLiteral("正在查找歌词");
        texts.message = mobile ? QStringLiteral("已开始从 Tunelink 查询当前分 P 的歌词。")
                               : QStringLiteral("正在从 Tunelink 匹配当前歌曲。");
        texts.busy = true;
        break;
    case LyricPanelStatus::error:
        texts.title = QStringLiteral("歌词查询失败");
        // An error without a message leaves this line empty under the title.
        texts.message = state.errorMessage.value_or(QString());
        texts.icon = QStringLiteral("error_outline");
        // Only the error status offers an action and the settings.
        texts.actionLabel = QStringLiteral("重试");
        texts.showSettings = true;
        break;
    case LyricPanelStatus::noLyrics:
        texts.title = QStringLiteral("暂无歌词");
        texts.message = mobile ? QStringLiteral("没有匹配到当前分 P 的歌词。")
                               : QStringLiteral("没有匹配到当前歌曲的歌词。");
        texts.icon = QStringLiteral("lyrics");
        break;
    case LyricPanelStatus::preparing:
        texts.title = QStringLiteral("正在准备歌词");
        texts.message = mobile ? QStringLiteral("歌词会在当前分 P 匹配完成后显示。")
                               : QStringLiteral("歌词会在当前歌曲匹配完成后显示。");
        texts.icon = mobile ? QStringLiteral("lyrics") : QStringLiteral("equalizer");
        break;
    // The lyrics take the place of a status view, so the texts keep their defaults.
    case LyricPanelStatus::lyrics:
        break;
    }
    return texts;
}

QString lyricPanelStatusName(LyricPanelStatus status) {
    switch (status) {
    case LyricPanelStatus::empty:
        return QStringLiteral("empty");
    case LyricPanelStatus::loading:
        return QStringLiteral("loading");
    case LyricPanelStatus::lyrics:
        return QStringLiteral("lyrics");
    case LyricPanelStatus::error:
        return QStringLiteral("error");
    case LyricPanelStatus::noLyrics:
        return QStringLiteral("noLyrics");
    case LyricPanelStatus::preparing:
        return QStringLiteral("preparing");
    }
    // Reached only by a value outside the enumerators. Without a default case, compilers can warn
    // when a new status is not handled above.
    return {};
}

} // namespace varnette::app
