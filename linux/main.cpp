// The host program: creates the application object, registers the plug-ins and runs the
// entry of the application library. It holds no application state.
#include "app/main.h"
#include "app/core/storage/local_store.h"
#include "linux/gcrypt_setup.h"
#include "linux/host_plugins.h"
#include "linux/running_instance.h"
#include "linux/startup_failure.h"
#include "linux/unix_quit_signals.h"
#include "platform/plugins/plugin_registry.h"

#include <QApplication>
#include <QMetaObject>
#include <cstdio>
#include <exception>

namespace {

void exitSoon(int status) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [status] { QCoreApplication::exit(status); },
        Qt::QueuedConnection);
}

// A failed start must not leave a process without a window: say why and end with status 1.
// A second start while the program runs (its store is locked) shows the running one's window
// instead, as a desktop player does, and ends with status 0. The entry can fail before the
// event loop runs (a box locked by another process fails at once), when QApplication::exit
// would do nothing; the exit is therefore queued, so it ends the loop as soon as it runs.
QCoro::Task<void> runEntry(varnette::plugins::PluginRegistry* registry) {
    QString failure;
    bool locked = false;
    try {
        co_await varnette::app::main(registry);
        co_return;
    } catch (const varnette::app::LocalStoreLockedError& error) {
        failure = QString::fromLocal8Bit(error.what());
        locked = true;
    } catch (const std::exception& error) {
        failure = QString::fromLocal8Bit(error.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    if (locked && co_await varnette::host::raiseRunningInstance()) {
        std::fprintf(stderr, "varnette: already running; its window is shown\n");
        std::fflush(stderr);
        exitSoon(0);
        co_return;
    }
    varnette::host::reportStartupFailure(failure);
    exitSoon(1);
}

} // namespace

int main(int argc, char** argv) {
    using namespace varnette;

    // Before any thread: QApplication's, the thread pool's and libmpv's come later.
    host::initialiseGcrypt();
    QApplication application(argc, argv);
    // No organisation name: the data folder is then $XDG_DATA_HOME/varnette.
    QApplication::setApplicationName(QStringLiteral("varnette"));
    QApplication::setApplicationDisplayName(QStringLiteral("Varnette"));
    // The window hides to the tray; the program ends when the window is gone for good.
    QApplication::setQuitOnLastWindowClosed(false);

    // The plug-ins, in their fixed order.
    plugins::PluginRegistry registry;
    auto& windowManager = host::registerHostPlugins(registry);
    QObject::connect(&windowManager, &app::WindowManagerPlugin::windowGone, &application,
                     &QApplication::quit, Qt::QueuedConnection);

    // A log-out, a system shutdown or Ctrl+C quits in order, as the tray's exit does.
    host::UnixQuitSignals quitSignals;
    QObject::connect(&quitSignals, &host::UnixQuitSignals::quitRequested, &application,
                     [] { app::requestQuit(); });

    runEntry(&registry);
    return QApplication::exec();
}
