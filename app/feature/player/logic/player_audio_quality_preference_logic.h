#pragma once

#include "app/core/settings/app_settings_store.h"
#include "app/core/settings/app_settings_store_provider.h"
#include "app/feature/player/domain/player_audio_quality_preference.h"
#include "platform/state/controller.h"
#include "platform/state/provider_ref.h"

#include <QLatin1String>
#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// The default audio quality: the settings page follows it, the playback loader reads it at
// each resolution.
class PlayerAudioQualityPreferenceLogic : public state::Controller<PlayerAudioQualityPreference> {
    Q_OBJECT
    Q_PROPERTY(varnette::app::PlayerAudioQualityPreference state READ state NOTIFY stateChanged)

public:
    explicit PlayerAudioQualityPreferenceLogic(AppSettingsStore settings);

    // The stored preference; a text that is not one of the four reads as `automatic`.
    static PlayerAudioQualityPreference build(const AppSettingsStore& settings);

    // The state changes at once; the task ends when the stored text is written. A failed
    // write keeps the new state and reaches the caller.
    QCoro::Task<void> setPreference(PlayerAudioQualityPreference preference);

private:
    AppSettingsStore m_settings;
};

// Kept for the whole run; invalidating it (after a settings import) reads the store anew.
inline const state::Provider<PlayerAudioQualityPreferenceLogic>
    playerAudioQualityPreferenceLogicProvider{
        "playerAudioQualityPreferenceLogicProvider", [](state::ProviderRef& ref) {
            return std::make_unique<PlayerAudioQualityPreferenceLogic>(
                ref.watch(appSettingsStoreProvider));
        }};

} // namespace varnette::app
