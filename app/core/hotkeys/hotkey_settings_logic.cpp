/*
 * Turns the stored hot-key text into a list with one binding per action and writes it back after
 * each change. The constructor loads the state through readBindings; setBinding and resetDefaults
 * set the new state first and then hand it to writeBindings, which saves it as one text. Loading
 * and editing both pass through normalizeBindings, so a binding's position in the state equals its
 * action's numeric value.
 */
#include "app/core/hotkeys/hotkey_settings_logic.h"

#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"

#include <exception>

namespace varnette::app {

// The base is built before m_settings, so the bindings are read while the parameter still holds
// the store; only then is it moved.
HotkeySettingsLogic::HotkeySettingsLogic(AppSettingsStore settings)
    : Controller(readBindings(settings))
    , m_settings(std::move(settings)) {}

QList<HotkeyBinding> HotkeySettingsLogic::readBindings(const AppSettingsStore& settings) {
    const QString text = settings.readString(kHotkeyBindingsKey, QString());
    if (text.isEmpty()) {
        return defaultHotkeyBindings();
    }
    try {
        const json::Value decoded = json::parse(QStringView(text));
        if (!decoded.isArray()) {
            return defaultHotkeyBindings();
        }
        QList<HotkeyBinding> bindings;
        for (const json::Value& element : decoded.asArray()) {
            // Elements of another kind are skipped, while an object that fromJson rejects throws
            // and ends in the catch below.
            if (element.isObject()) {
                bindings.append(HotkeyBinding::fromJson(element.asObject()));
            }
        }
        return normalizeBindings(bindings);
    } catch (const std::exception&) {
        // One unreadable binding makes the whole list the defaults, as if nothing were stored.
        return defaultHotkeyBindings();
    }
}

QList<HotkeyBinding> HotkeySettingsLogic::normalizeBindings(const QList<HotkeyBinding>& bindings) {
    // The defaults are in the order of the actions, so an action's value is its place.
    QList<HotkeyBinding> normalized = defaultHotkeyBindings();
    for (const HotkeyBinding& binding : bindings) {
        // The index is in range only while every action's value is below the number of defaults,
        // so a new action needs a default too.
        normalized[qsizetype(binding.action)] = binding;
    }
    return normalized;
}

QString HotkeySettingsLogic::storedText(const QList<HotkeyBinding>& bindings) {
    json::Array array;
    for (const HotkeyBinding& binding : bindings) {
        array.emplace_back(binding.toJson());
    }
    return QString::fromUtf8(json::writeCompact(json::Value(std::move(array))));
}

QCoro::Task<void> HotkeySettingsLogic::setBinding(HotkeyBinding binding) {
    QList<HotkeyBinding> next = state();
    for (HotkeyBinding& existing : next) {
        if (existing.action == binding.action) {
            existing = binding;
        }
    }
    setState(normalizeBindings(next));
    co_await writeBindings(state());
}

QCoro::Task<void> HotkeySettingsLogic::resetDefaults() {
    setState(defaultHotkeyBindings());
    co_await writeBindings(state());
}

QCoro::Task<void> HotkeySettingsLogic::writeBindings(QList<HotkeyBinding> bindings) {
    co_await m_settings.writeString(kHotkeyBindingsKey, storedText(bindings));
}

} // namespace varnette::app
