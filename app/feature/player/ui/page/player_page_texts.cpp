/*
 * Builds the page's texts from the player state and the shown item, keeping nothing between calls.
 * Missing data is handled in two ways: the rows and statistics always have their full length and
 * fill gaps with a placeholder, while the status, description and audience functions return no
 * value, so that the caller can leave the element out. The bridge calls these for each player
 * state and compares the results, so equal input should keep giving equal output.
 */
#include "app/feature/player/ui/page/player_page_texts.h"

#include "app/feature/player/domain/audio_stream_info.h"
#include "app/feature/player/domain/playable_item.h"
#include "app/feature/player/domain/player_online_audience.h"
#include "app/feature/player/domain/player_state.h"
#include "app/feature/player/domain/player_status_hint.h"
#include "app/feature/player/logic/player_online_audience_controller.h"
#include "app/feature/player/ui/player_display_format.h"

namespace varnette::app {

namespace {

const QString kMissingText = QStringLiteral("--");

// Replaces only an absent value: a string that is present but empty is returned as it is.
QString orMissing(const std::optional<QString>& text, const QString& missing = kMissingText) {
    return text ? *text : missing;
}

} // namespace

std::optional<QString> playerStatusLabel(const PlayerState& state) {
    // The hint decides alone whether there is a line: an errorMessage without a hint is not shown.
    if (!state.statusHint) {
        return std::nullopt;
    }
    switch (*state.statusHint) {
    case PlayerStatusHint::resolvingAudio:
        return QStringLiteral("正在解析音频...");
    case PlayerStatusHint::connectingStream:
        return QStringLiteral("正在连接播放流...");
    case PlayerStatusHint::loadingCache:
        return QStringLiteral("正在加载缓存音频...");
    case PlayerStatusHint::buffering:
        return QStringLiteral("缓冲中...");
    case PlayerStatusHint::error:
        // Leaves the switch for the message lookup below, which uses the state's own message
        // unless it is absent or empty, and the general failure text otherwise.
        break;
    }
    if (state.errorMessage && !state.errorMessage->isEmpty()) {
        return *state.errorMessage;
    }
    return QStringLiteral("播放失败，请稍后重试");
}

QList<PlayerMetaRowText> playerMetaRows(const PlayerState& state,
                                        const std::optional<PlayableItem>& item) {
    // Reads a plain string member through a member pointer, giving no value without an item, so
    // orMissing turns that into "--". The publish time is handled separately below because it is
    // already optional in the item.
    const auto field = [&item](QString PlayableItem::*member) -> std::optional<QString> {
        if (!item) {
            return std::nullopt;
        }
        return (*item).*member;
    };
    // The part title comes from the audio stream, not from the item, so this row shows "--" until
    // the state has a stream.
    std::optional<QString> partTitle;
    if (state.audioStream) {
        partTitle = state.audioStream->partTitle;
    }
    return {
        {QStringLiteral("标题"), orMissing(field(&PlayableItem::title))},
        {QStringLiteral("UP主"), orMissing(field(&PlayableItem::author))},
        {QStringLiteral("发布时间"), orMissing(item ? item->publishTimeText : std::nullopt)},
        {QStringLiteral("BV"), orMissing(field(&PlayableItem::bvid))},
        {QStringLiteral("时长"), resolvePlayerDurationLabel(state, item)},
        {QStringLiteral("分P"), orMissing(partTitle)},
    };
}

QList<PlayerStatEntry> playerStatEntries(const std::optional<PlayableItem>& item) {
    // The placeholder serves both gaps, no item at all and an item lacking this figure. Without an
    // item the list therefore still has its eight entries: seven with "--" and the duration with
    // "--:--".
    const auto value = [&item](std::optional<QString> PlayableItem::*member,
                               const QString& missing = kMissingText) {
        return item ? orMissing((*item).*member, missing) : missing;
    };
    return {
        {QStringLiteral("play_circle_outline"), QStringLiteral("播放"),
         value(&PlayableItem::playCountText)},
        {QStringLiteral("subtitles"), QStringLiteral("弹幕"),
         value(&PlayableItem::danmakuCountText)},
        {QStringLiteral("thumb_up"), QStringLiteral("点赞"),
         value(&PlayableItem::likeCountText)},
        {QStringLiteral("monetization_on"), QStringLiteral("投币"),
         value(&PlayableItem::coinCountText)},
        {QStringLiteral("star_border"), QStringLiteral("收藏"),
         value(&PlayableItem::favoriteCountText)},
        {QStringLiteral("share"), QStringLiteral("分享"), value(&PlayableItem::shareCountText)},
        {QStringLiteral("chat_bubble_outline"), QStringLiteral("评论"),
         value(&PlayableItem::replyCountText)},
        {QStringLiteral("timelapse"), QStringLiteral("时长"),
         value(&PlayableItem::durationText, QStringLiteral("--:--"))},
    };
}

std::optional<QString> playerDescription(const std::optional<PlayableItem>& item) {
    // Trimming is only a test here: a description of nothing but spaces or line breaks counts as
    // none.
    if (!item || !item->description || item->description->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return item->description;
}

std::optional<QString> playerAudienceLabel(const std::optional<PlayerOnlineAudience>& audience) {
    if (!audience) {
        return std::nullopt;
    }
    return onlineAudienceLabel(*audience);
}

} // namespace varnette::app
