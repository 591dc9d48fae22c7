#pragma once

#include "app/common/app_logger.h"
#include "app/core/desktop/desktop_hotkey_handle.h"
#include "app/core/host_plugins/global_hot_keys_plugin.h"
#include "app/core/host_plugins/hot_key.h"
#include "app/core/hotkeys/hotkey_action.h"
#include "app/core/hotkeys/hotkey_binding.h"
#include "platform/state/provider_container.h"
#include "platform/state/subscription.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// Turns the hot-key bindings into system-wide hot keys through the host's "global_hot_keys"
// plug-in and carries out their actions: the player's play/pause toggle, previous and next
// track, and showing or hiding the main window.
//
// Created detached; `attach` registers the current bindings and re-registers on every change
// of hotkeySettingsLogicProvider; `detach` (the shutdown's, or the root component's when it
// goes first) unregisters them. A key the system refuses is logged and left out; the other
// bindings are registered all the same. Re-registrations run one at a time: a change that
// arrives while one runs is taken up when it ends, so at rest exactly the enabled, known
// bindings of the latest list are registered, each once.
class DesktopHotkeyController : public QObject, public DesktopHotkeyHandle {
    Q_OBJECT
public:
    explicit DesktopHotkeyController(
        AppLogger logger = AppLogger(QStringLiteral("DesktopHotkeyController")),
        QObject* parent = nullptr);
    ~DesktopHotkeyController() override;

    // Once. First clears every hot key of the application (a failure there fails attach and
    // registers nothing). `container` must outlive the attachment; the controller must
    // outlive this call and detach's.
    QCoro::Task<void> attach(state::ProviderContainer& container);
    QCoro::Task<void> detach() override;

    bool isAttached() const { return m_container != nullptr; }
    // In registration order.
    const QList<HotKey>& registeredHotKeys() const { return m_registered; }

Q_SIGNALS:
    // A re-registration pass ended with nothing more to do.
    void registrationSettled();

private:
    QCoro::Task<void> registerBindings(QList<HotkeyBinding> bindings);
    QCoro::Task<void> unregisterRegisteredHotKeys();
    void onHotKeyPressed(const QString& identifier);
    void handleHotkey(HotkeyAction action);

    AppLogger m_logger;
    QList<HotKey> m_registered;
    state::Subscription m_bindingsSubscription;
    state::ProviderContainer* m_container = nullptr;
    QPointer<GlobalHotKeysPlugin> m_plugin;
    QMetaObject::Connection m_pressConnection;
    // The list the running pass must still register; set by a change that came mid-pass.
    std::optional<QList<HotkeyBinding>> m_wanted;
    bool m_registering = false;
};

} // namespace varnette::app
