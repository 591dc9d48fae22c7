#include "app/feature/player/logic/player_audio_quality_preference_logic.h"
#include "app/core/settings/settings_keys.h"

namespace varnette::app {

PlayerAudioQualityPreferenceLogic::PlayerAudioQualityPreferenceLogic(AppSettingsStore settings)
    : Controller(build(settings))
    , m_settings(std::move(settings)) {}

PlayerAudioQualityPreference
PlayerAudioQualityPreferenceLogic::build(const AppSettingsStore& settings) {
    return playerAudioQualityPreferenceFromStored(
        settings.readString(settings_keys::audioQualityPreference));
}

QCoro::Task<void>
PlayerAudioQualityPreferenceLogic::setPreference(PlayerAudioQualityPreference preference) {
    setState(preference);
    // The store is a handle on the box: a copy lets the write finish even if this logic is
    // disposed meanwhile.
    AppSettingsStore settings = m_settings;
    co_await settings.writeString(settings_keys::audioQualityPreference.name,
                                  storedTextOf(preference));
}

} // namespace varnette::app
