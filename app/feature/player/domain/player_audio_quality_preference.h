#pragma once

#include <QString>
#include <array>
#include <optional>

namespace varnette::app {

// The site's quality ids of the audio streams it offers.
namespace bili_audio_quality {
inline constexpr int k64 = 30216;
inline constexpr int k132 = 30232;
inline constexpr int dolby = 30250;
inline constexpr int hiRes = 30251;
inline constexpr int k192 = 30280;
} // namespace bili_audio_quality

// The default audio quality the user prefers for items without a quality of their own.
// `automatic` is the value stored as "auto" (a C++ keyword cannot name it).
enum class PlayerAudioQualityPreference { automatic, hires, k192, k132 };

// Every value, in the order the settings page offers them.
inline constexpr std::array kPlayerAudioQualityPreferences{
    PlayerAudioQualityPreference::automatic, PlayerAudioQualityPreference::hires,
    PlayerAudioQualityPreference::k192, PlayerAudioQualityPreference::k132};

// The stored form: "auto", "hires", "192k", "132k".
QString storedTextOf(PlayerAudioQualityPreference preference);
// The value of a stored text, compared exactly (no trimming, no case folding); any other
// text reads as `automatic`.
PlayerAudioQualityPreference playerAudioQualityPreferenceFromStored(const QString& text);

QString labelOf(PlayerAudioQualityPreference preference);
QString descriptionOf(PlayerAudioQualityPreference preference);
// The quality id the resolution looks for first; none for `automatic` (highest bandwidth).
std::optional<int> preferredQualityIdOf(PlayerAudioQualityPreference preference);

// "PlayerAudioQualityPreference." and the stored text.
QString toString(PlayerAudioQualityPreference preference);

} // namespace varnette::app
