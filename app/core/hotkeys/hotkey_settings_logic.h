#pragma once

#include "app/core/hotkeys/hotkey_binding.h"
#include "app/core/settings/app_settings_store.h"
#include "app/core/settings/app_settings_store_provider.h"
#include "platform/state/controller.h"
#include "platform/state/provider_ref.h"

#include <QLatin1String>
#include <QList>
#include <memory>
#include <qcoro/qcorotask.h>

namespace varnette::app {

inline constexpr QLatin1String kHotkeyBindingsKey("desktop.hotkeys");

// The four hot-key bindings, one per action in the fixed order, read from "desktop.hotkeys"
// (a compact JSON array). A stored value that isn't a list of valid bindings reads as the
// defaults and stays stored until the next change is written. Changes replace the state at
// once, then write the whole list; a failed write reaches the caller with the state changed.
class HotkeySettingsLogic : public state::Controller<QList<HotkeyBinding>> {
    Q_OBJECT

public:
    explicit HotkeySettingsLogic(AppSettingsStore settings);

    // Replaces the binding of `binding.action`.
    QCoro::Task<void> setBinding(HotkeyBinding binding);
    // Writes the defaults even when they are the state already.
    QCoro::Task<void> resetDefaults();

    static QList<HotkeyBinding> readBindings(const AppSettingsStore& settings);
    // Exactly one binding per action, in the fixed order: the last one of `bindings` for each
    // action, the default for an action it lacks.
    static QList<HotkeyBinding> normalizeBindings(const QList<HotkeyBinding>& bindings);
    // The stored text of `bindings`.
    static QString storedText(const QList<HotkeyBinding>& bindings);

private:
    QCoro::Task<void> writeBindings(QList<HotkeyBinding> bindings);

    AppSettingsStore m_settings;
};

// Disposed when nothing follows it; the hot-key controller follows it while attached.
inline const state::Provider<HotkeySettingsLogic> hotkeySettingsLogicProvider{
    "hotkeySettingsLogicProvider",
    [](state::ProviderRef& ref) {
        return std::make_unique<HotkeySettingsLogic>(ref.watch(appSettingsStoreProvider));
    },
    state::Lifetime::AutoDispose};

} // namespace varnette::app
