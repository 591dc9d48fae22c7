// The host program: creates the application object, registers the plug-ins and runs the
// entry of the application library. It holds no application state.
#include "app/main.h"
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
#include "linux/startup_failure.h"
#include "linux/unix_quit_signals.h"
#include "platform/plugins/plugin_registry.h"

#include <QApplication>
#include <QMetaObject>
#include <exception>
#include <memory>

namespace {

// A failed start must not leave a process without a window: say why and end with status 1.
// The entry can fail before the event loop runs (a box locked by another process fails at
// once), when QApplication::exit would do nothing; the exit is therefore queued, so it ends
// the loop as soon as it runs.
QCoro::Task<void> runEntry(varnette::plugins::PluginRegistry* registry) {
    QString failure;
    try {
        co_await varnette::app::main(registry);
        co_return;
    } catch (const std::exception& error) {
        failure = QString::fromLocal8Bit(error.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    varnette::host::reportStartupFailure(failure);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
}

} // namespace

int main(int argc, char** argv) {
    using namespace varnette;
    namespace names = varnette::app::plugin_names;

    QApplication application(argc, argv);
    // No organisation name: the data folder is then $XDG_DATA_HOME/varnette.
    QApplication::setApplicationName(QStringLiteral("varnette"));
    QApplication::setApplicationDisplayName(QStringLiteral("Varnette"));
    // The window hides to the tray; the program ends when the window is gone for good.
    QApplication::setQuitOnLastWindowClosed(false);

    // The plug-ins, in their fixed order.
    plugins::PluginRegistry registry;
    registry.registerPlugin(names::mediaSession, std::make_unique<host::MprisMediaSessionPlugin>());
    registry.registerPlugin(names::audioSession, std::make_unique<host::LinuxAudioSessionPlugin>());
    registry.registerPlugin(names::filePicker, std::make_unique<host::QtFileDialogPicker>());
    registry.registerPlugin(names::globalHotKeys, std::make_unique<host::X11GlobalHotKeysPlugin>());
    registry.registerPlugin(names::secondAudioPlayer,
                            std::make_unique<host::IdleSecondAudioPlayer>());
    registry.registerPlugin(names::nativeMediaLibraries,
                            std::make_unique<host::SystemMediaLibraries>());
    registry.registerPlugin(names::packageInfo, std::make_unique<host::BuildPackageInfo>());
    registry.registerPlugin(names::screenInfo, std::make_unique<host::QtScreenInfo>());
    registry.registerPlugin(names::sqliteDatabase, std::make_unique<host::QtSqlDatabasePlugin>());
    registry.registerPlugin(names::tray, std::make_unique<host::QtSystemTray>());
    registry.registerPlugin(names::urlOpener, std::make_unique<host::DesktopUrlOpener>());
    auto& windowManager =
        registry.registerPlugin(names::windowManager, std::make_unique<host::QuickWindowManager>());
    QObject::connect(&windowManager, &app::WindowManagerPlugin::windowGone, &application,
                     &QApplication::quit, Qt::QueuedConnection);

    // A log-out, a system shutdown or Ctrl+C quits in order, as the tray's exit does.
    host::UnixQuitSignals quitSignals;
    QObject::connect(&quitSignals, &host::UnixQuitSignals::quitRequested, &application,
                     [] { app::requestQuit(); });

    runEntry(&registry);
    return QApplication::exec();
}
