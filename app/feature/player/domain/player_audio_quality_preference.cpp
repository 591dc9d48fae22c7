/*
 * Maps each audio quality preference to its stored text, its label and description for the user,
 * and the quality id to look for. Reading a stored text back runs the forward mapping over the
 * list of values, so the stored spellings stand in one place. Values outside the enum are treated
 * as automatic throughout.
 */
#include "app/feature/player/domain/player_audio_quality_preference.h"

namespace varnette::app {

QString storedTextOf(PlayerAudioQualityPreference preference) {
    switch (preference) {
    case PlayerAudioQualityPreference::automatic:
        return QStringLiteral("auto");
    case PlayerAudioQualityPreference::hires:
        return QStringLiteral("hires");
    case PlayerAudioQualityPreference::k192:
        return QStringLiteral("192k");
    case PlayerAudioQualityPreference::k132:
        return QStringLiteral("132k");
    }
    // Reached only by a number cast to the enum that names none of its values. With no default
    // case above, compilers can warn when a new value is left out.
    return QStringLiteral("auto");
}

PlayerAudioQualityPreference playerAudioQualityPreferenceFromStored(const QString& text) {
    // A value missing from this list would still be stored, but would read back as automatic. So
    // would "192K", since the stored form is "192k".
    for (const PlayerAudioQualityPreference preference : kPlayerAudioQualityPreferences) {
        if (text == storedTextOf(preference)) {
            return preference;
        }
    }
    return PlayerAudioQualityPreference::automatic;
}

// Labels play no part in storing or reading a preference, so rewording one leaves saved settings
// valid.
QString labelOf(PlayerAudioQualityPreference preference) {
    switch (preference) {
    case PlayerAudioQualityPreference::automatic:
        return QStringLiteral("自动");
    case PlayerAudioQualityPreference::hires:
        return QStringLiteral("Hi-Res");
    case PlayerAudioQualityPreference::k192:
        return QStringLiteral("192K");
    case PlayerAudioQualityPreference::k132:
        return QStringLiteral("132K");
    }
    return QStringLiteral("自动");
}

QString descriptionOf(PlayerAudioQualityPreference preference) {
    switch (preference) {
    case PlayerAudioQualityPreference::automatic:
        return QStringLiteral("优先播放当前可用最高码率");
    case PlayerAudioQualityPreference::hires:
        return QStringLiteral("优先无损，未命中则回退到最高码率");
    case PlayerAudioQualityPreference::k192:
        return QStringLiteral("优先 192K，未命中则回退到最高码率");
    case PlayerAudioQualityPreference::k132:
        return QStringLiteral("优先 132K，未命中则回退到最高码率");
    }
    return QStringLiteral("优先播放当前可用最高码率");
}

std::optional<int> preferredQualityIdOf(PlayerAudioQualityPreference preference) {
    switch (preference) {
    case PlayerAudioQualityPreference::automatic:
        return std::nullopt;
    case PlayerAudioQualityPreference::hires:
        return bili_audio_quality::hiRes;
    case PlayerAudioQualityPreference::k192:
        return bili_audio_quality::k192;
    case PlayerAudioQualityPreference::k132:
        return bili_audio_quality::k132;
    }
    // No id means no particular stream is asked for, the same answer as for automatic.
    return std::nullopt;
}

QString toString(PlayerAudioQualityPreference preference) {
    // Uses the stored spelling, so automatic reads "PlayerAudioQualityPreference.auto".
    return QStringLiteral("PlayerAudioQualityPreference.") + storedTextOf(preference);
}

} // namespace varnette::app
