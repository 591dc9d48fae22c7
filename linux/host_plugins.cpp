/*
 * Fills the registry with the Linux implementations of the application's plug-in interfaces, each
 * under the name the application finds it by. Ownership passes to the registry with each
 * unique_ptr. Only the window manager comes back to the caller, which connects its windowGone
 * signal before the application's entry runs.
 */
#include "linux/host_plugins.h"

#include "app/core/host_plugins/plugin_names.h"
#include "linux/plugins/audio_session/linux_audio_session_plugin.h"
#include "linux/plugins/file_picker/qt_file_dialog_picker.h"
#include "linux/plugins/global_hot_keys/x11_global_hot_keys_plugin.h"
#include "linux/plugins/media_session/mpris_media_session_plugin.h"
#include "linux/plugins/native_media_libraries/system_media_libraries.h"
#include "linux/plugins/package_info/build_package_info.h"
#include "linux/plugins/screen_info/qt_screen_info.h"
#include "linux/plugins/second_audio_player/idle_second_audio_player.h"
#include "linux/plugins/sqlite/qt_sql_database_plugin.h"
#include "linux/plugins/tray/qt_system_tray.h"
#include "linux/plugins/url_opener/desktop_url_opener.h"
#include "linux/plugins/window_manager/quick_window_manager.h"

#include <memory>

namespace varnette::host {

app::WindowManagerPlugin& registerHostPlugins(plugins::PluginRegistry& registry) {
    namespace names = app::plugin_names;
    registry.registerPlugin(names::mediaSession, std::make_unique<MprisMediaSessionPlugin>());
    registry.registerPlugin(names::audioSession, std::make_unique<LinuxAudioSessionPlugin>());
    registry.registerPlugin(names::filePicker, std::make_unique<QtFileDialogPicker>());
    // The constructor reads QGuiApplication::platformName() and connects to the X server at once,
    // so the QApplication must exist before this function is called. Without an X display the
    // plug-in is still registered and merely reports itself unavailable.
    registry.registerPlugin(names::globalHotKeys, std::make_unique<X11GlobalHotKeysPlugin>());
    registry.registerPlugin(names::secondAudioPlayer, std::make_unique<IdleSecondAudioPlayer>());
    registry.registerPlugin(names::nativeMediaLibraries, std::make_unique<SystemMediaLibraries>());
    registry.registerPlugin(names::packageInfo, std::make_unique<BuildPackageInfo>());
    registry.registerPlugin(names::screenInfo, std::make_unique<QtScreenInfo>());
    registry.registerPlugin(names::sqliteDatabase, std::make_unique<QtSqlDatabasePlugin>());
    registry.registerPlugin(names::tray, std::make_unique<QtSystemTray>());
    registry.registerPlugin(names::urlOpener, std::make_unique<DesktopUrlOpener>());
    // The reference is borrowed: it points at the object the registry now holds, so it must not be
    // used after the registry is gone.
    return registry.registerPlugin(names::windowManager, std::make_unique<QuickWindowManager>());
}

} // namespace varnette::host
