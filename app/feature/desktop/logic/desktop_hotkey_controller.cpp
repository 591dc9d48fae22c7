/*
 * Keeps the registered hot keys in step with the list of bindings and runs a player or window
 * action when one is pressed. attach() clears old keys, connects the presses, subscribes to the
 * bindings and makes the first pass; later lists, and the empty one from detach(), go through the
 * same registerBindings(). Its callers share m_wanted and m_registering, so one of them does the
 * work while the others leave their list and wait. A press is matched against m_registered and its
 * action started as a separate task.
 */
#include "app/feature/desktop/logic/desktop_hotkey_controller.h"

#include "app/core/host_plugins/plugin_names.h"
#include "app/core/host_plugins/plugin_registry_provider.h"
#include "app/core/hotkeys/hotkey_settings_logic.h"
#include "app/feature/desktop/logic/desktop_window_controls.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "platform/async/spawn.h"

#include <exception>
#include <qcoro/qcorosignal.h>
#include <utility>

namespace varnette::app {

namespace {

// Takes the window alone, not the controller: a detach may come while it waits. No co_await
// stands in a condition: g++ 12 then never destroys the coroutine's frame.
QCoro::Task<void> toggleMainWindowFromHotkey(DesktopWindowControls* window) {
    const bool visible = co_await window->isVisible();
    if (visible) {
        co_await window->hide();
        co_return;
    }
    // Focus comes last, once the window is shown and no longer minimized.
    co_await window->show();
    const bool minimized = co_await window->isMinimized();
    if (minimized) {
        co_await window->restore();
    }
    co_await window->focus();
}

} // namespace

DesktopHotkeyController::DesktopHotkeyController(AppLogger logger, QObject* parent)
    : QObject(parent)
    , m_logger(std::move(logger)) {}

DesktopHotkeyController::~DesktopHotkeyController() {
    QObject::disconnect(m_pressConnection);
}

QCoro::Task<void> DesktopHotkeyController::attach(state::ProviderContainer& container) {
    m_container = &container;
    try {
        m_plugin = &container.read(pluginRegistryProvider)
                        ->require<GlobalHotKeysPlugin>(plugin_names::globalHotKeys);
        co_await m_plugin->unregisterAll();
    } catch (...) {
        // Nothing is connected or subscribed yet at this point, so clearing the container is
        // enough to count as detached again.
        m_container = nullptr;
        throw;
    }
    // Connected before the first key is registered, so that no press of a new key is missed.
    m_pressConnection = connect(m_plugin, &GlobalHotKeysPlugin::hotKeyPressed, this,
                                &DesktopHotkeyController::onHotKeyPressed);
    // Following the bindings before the first pass keeps the settings logic built while it
    // runs; a change that arrives meanwhile is taken up when the pass ends.
    m_bindingsSubscription = container.listen(
        hotkeySettingsLogicProvider,
        [this](const std::optional<QList<HotkeyBinding>>&, const QList<HotkeyBinding>& next) {
            async::spawn(registerBindings(next),
                         QStringLiteral("DesktopHotkeyController.registerBindings"));
        });
    co_await registerBindings(container.read(hotkeySettingsLogicProvider).state());
}

QCoro::Task<void> DesktopHotkeyController::detach() {
    // Dropped first: a later change of the bindings could otherwise replace the empty list below
    // and register keys again.
    m_bindingsSubscription.reset();
    // Presses from here on do nothing, also while the keys are being unregistered.
    m_container = nullptr;
    // The empty list unregisters everything and registers nothing. If a pass is running, it takes
    // this list up and the wait lasts until it settles.
    co_await registerBindings({});
    QObject::disconnect(m_pressConnection);
}

QCoro::Task<void> DesktopHotkeyController::registerBindings(QList<HotkeyBinding> bindings) {
    // The newest list overwrites one still waiting: if B and then C arrive during one wait of A's
    // pass, B is never registered.
    m_wanted = std::move(bindings);
    if (m_registering) {
        // The signal comes after the running pass has no list left, so by then this caller's list
        // or a newer one has been dealt with.
        co_await qCoro(this, &DesktopHotkeyController::registrationSettled);
        co_return;
    }
    m_registering = true;
    while (m_wanted) {
        // Taking the list out leaves m_wanted empty, so a value in it later means that a newer
        // list came.
        const QList<HotkeyBinding> next = *std::exchange(m_wanted, std::nullopt);
        // Each round starts from no registered keys, so a binding found in both the old and the
        // new list is not registered twice.
        co_await unregisterRegisteredHotKeys();
        for (const HotkeyBinding& binding : next) {
            // Checked before each key, since the waits let a new list in or the plug-in go. The
            // rest of an outdated list is skipped and the loop starts over with the newer one.
            if (m_wanted || !m_plugin) {
                break;
            }
            const std::optional<HotKey> hotKey = binding.toHotKey();
            if (!hotKey) {
                continue;
            }
            try {
                co_await m_plugin->registerHotKey(*hotKey);
                // Added only after success: this list says what to unregister later and which
                // presses count.
                m_registered.append(*hotKey);
            } catch (...) {
                m_logger.w(QStringLiteral("Register hotkey failed: ") +
                               hotkeyActionName(binding.action),
                           std::current_exception());
            }
        }
    }
    // Cleared before the signal, so that a call made in response starts its own pass and does not
    // wait for a signal already sent.
    m_registering = false;
    Q_EMIT registrationSettled();
}

QCoro::Task<void> DesktopHotkeyController::unregisterRegisteredHotKeys() {
    // Emptied up front, so a press during the waits below finds no match, and the loop runs over a
    // list that nothing else changes.
    const QList<HotKey> registered = std::exchange(m_registered, {});
    for (const HotKey& hotKey : registered) {
        if (!m_plugin) {
            break;
        }
        try {
            co_await m_plugin->unregisterHotKey(hotKey);
        } catch (...) {
            m_logger.w(QStringLiteral("Unregister hotkey failed"), std::current_exception());
        }
    }
}

void DesktopHotkeyController::onHotKeyPressed(const QString& identifier) {
    if (!m_container) {
        return;
    }
    for (const HotKey& hotKey : std::as_const(m_registered)) {
        if (hotKey.identifier == identifier) {
            // A hot key's identifier is also the name of its action.
            if (const std::optional<HotkeyAction> action = hotkeyActionFromName(identifier)) {
                handleHotkey(*action);
            }
            return;
        }
    }
}

void DesktopHotkeyController::handleHotkey(HotkeyAction action) {
    const QString what = QStringLiteral("DesktopHotkeyController.") + hotkeyActionName(action);
    // This runs inside the plug-in's signal: nothing may escape into the event loop.
    try {
        switch (action) {
        case HotkeyAction::playPause:
            async::spawn(m_container->read(playerControllerProvider).togglePlayback(), what);
            break;
        case HotkeyAction::previousTrack:
            async::spawn(m_container->read(playerControllerProvider).skipToPrevious(), what);
            break;
        case HotkeyAction::nextTrack:
            async::spawn(m_container->read(playerControllerProvider).skipToNext(), what);
            break;
        case HotkeyAction::toggleDesktop:
            // Reading the provider throws when no window controls were handed over; the catch
            // below logs it.
            async::spawn(
                toggleMainWindowFromHotkey(m_container->read(desktopWindowControlsProvider)), what);
            break;
        }
    } catch (...) {
        m_logger.w(QStringLiteral("Hotkey action failed: ") + hotkeyActionName(action),
                   std::current_exception());
    }
}

} // namespace varnette::app
