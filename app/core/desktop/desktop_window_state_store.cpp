/*
 * Keeps the window state as compact JSON text in one string setting. Absent, malformed and
 * incomplete text all read as no state, so the caller has a single fallback to handle.
 */
#include "app/core/desktop/desktop_window_state_store.h"

#include "platform/json/json_errors.h"
#include "platform/json/json_reader.h"
#include "platform/json/json_writer.h"

namespace varnette::app {

DesktopWindowStateStore::DesktopWindowStateStore(AppSettingsStore settings)
    : m_settings(std::move(settings)) {}

std::optional<DesktopWindowState> DesktopWindowStateStore::read() const {
    const QString text = m_settings.readString(key, QString());
    if (text.isEmpty()) {
        return std::nullopt;
    }
    try {
        const json::Value value = json::parse(QStringView(text));
        if (!value.isObject()) {
            return std::nullopt;
        }
        return DesktopWindowState::fromJson(value.asObject());
    } catch (const json::FormatError&) {
        // Damaged text must not stop the start; exceptions of other types still reach the caller.
        return std::nullopt;
    }
}

QCoro::Task<void> DesktopWindowStateStore::write(DesktopWindowState state) {
    co_await m_settings.writeString(
        key, QString::fromUtf8(json::writeCompact(json::Value(state.toJson()))));
}

} // namespace varnette::app
