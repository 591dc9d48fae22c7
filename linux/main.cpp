// The host program: creates the application object, registers the plug-ins and runs the
// entry of the application library. It holds no application state.
#include "app/main.h"
#include "app/core/host_plugins/plugin_names.h"
#include "linux/plugins/audio_session/linux_audio_session_plugin.h"
#include "linux/plugins/global_hot_keys/x11_global_hot_keys_plugin.h"
#include "linux/plugins/media_session/mpris_media_session_plugin.h"
#include "linux/plugins/sqlite/qt_sql_database_plugin.h"
#include "platform/plugins/plugin_registry.h"

#include <QApplication>
#include <cstdio>
#include <exception>
#include <memory>

namespace {

// A failed start must not leave a process without a window: say why and end with status 1.
QCoro::Task<void> runEntry(varnette::plugins::PluginRegistry* registry) {
    try {
        co_await varnette::app::main(registry);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "varnette: start-up failed: %s\n", error.what());
        QApplication::exit(1);
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // No organisation name: the data folder is then $XDG_DATA_HOME/varnette.
    QApplication::setApplicationName(QStringLiteral("varnette"));
    QApplication::setApplicationDisplayName(QStringLiteral("Varnette"));

    // The plug-ins are registered here, in their fixed order, as each one is built.
    varnette::plugins::PluginRegistry registry;
    registry.registerPlugin(varnette::app::plugin_names::mediaSession,
                            std::make_unique<varnette::host::MprisMediaSessionPlugin>());
    registry.registerPlugin(varnette::app::plugin_names::audioSession,
                            std::make_unique<varnette::host::LinuxAudioSessionPlugin>());
    registry.registerPlugin(varnette::app::plugin_names::globalHotKeys,
                            std::make_unique<varnette::host::X11GlobalHotKeysPlugin>());
    registry.registerPlugin(varnette::app::plugin_names::sqliteDatabase,
                            std::make_unique<varnette::host::QtSqlDatabasePlugin>());

    runEntry(&registry);
    return QApplication::exec();
}
