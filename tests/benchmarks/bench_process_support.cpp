/*
 * Waits, reads /proc and asks the session bus so that a benchmark can start a program, follow its
 * state and end it. Waiting pumps this thread's event loop, since whatever the benchmark serves
 * from that loop answers only while it runs. Failed reads and calls come back as empty, invalid or
 * negative values rather than errors. A caller builds the environment first, starts the process
 * with it, finds its bus name by process id, then polls properties through that name.
 */
#include "tests/benchmarks/bench_process_support.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cstdio>
#include <utility>

namespace varnette::bench {

void waitMs(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        // With nothing pending this returns at once, so the short sleep below keeps the loop from
        // spinning a core and disturbing the measurement.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
}

bool waitUntil(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        // Checked only after `done` has failed, so a condition that already holds succeeds even
        // with a limit of 0. The wait can overrun the limit by about one 100 ms pause plus the
        // time `done` takes.
        if (clock.elapsed() > limitMs) {
            return false;
        }
        waitMs(100);
    }
    return true;
}

std::map<QByteArray, double> statusMb(qint64 pid) {
    std::map<QByteArray, double> values;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return values;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.endsWith(" kB")) {
            // "VmRSS:   204800 kB" gives the key "VmRSS" and 204800 / 1024 = 200.0.
            values[line.left(colon)] =
                line.mid(colon + 1).trimmed().split(' ').constFirst().toDouble() / 1024.0;
        }
    }
    return values;
}

bool waitsForEvents(qint64 pid) {
    QFile syscall(QStringLiteral("/proc/%1/task/%1/syscall").arg(pid));
    if (!syscall.open(QIODevice::ReadOnly)) {
        return false;
    }
    // The number comes first, so 16 bytes are enough: "7 0x7ffd..." yields 7. An empty read yields
    // 0 and a thread blocked outside a system call yields -1, neither of which is in the list.
    const QByteArray text = syscall.read(16);
    const int number = text.left(text.indexOf(' ')).toInt();
    // poll, select, ppoll, pselect6, epoll_wait, epoll_pwait, epoll_pwait2 on x86-64.
    return !text.startsWith("running") &&
           (number == 7 || number == 23 || number == 270 || number == 271 || number == 232 ||
            number == 281 || number == 441);
}

double residentMb(qint64 pid) {
    const std::map<QByteArray, double> values = statusMb(pid);
    const auto resident = values.find("VmRSS");
    return resident == values.end() ? -1 : resident->second;
}

QString mprisName(qint64 pid, const QString& prefix) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The prefix is tested first to spare a bus round trip for each unrelated name; the process id
    // then tells apart several running instances.
    for (const QString& name : bus.interface()->registeredServiceNames().value()) {
        if (name.startsWith(prefix) &&
            bus.interface()->servicePid(name).value() == static_cast<uint>(pid)) {
            return name;
        }
    }
    return {};
}

// A plain call, without the introspection that QDBusInterface would make each time.
QVariant playerProperty(const QString& service, const QString& name) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, QStringLiteral("/org/mpris/MediaPlayer2"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QStringLiteral("org.mpris.MediaPlayer2.Player") << name;
    // Blocks for up to a second without running the event loop, so nothing served from this thread
    // answers meanwhile.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 1000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return {};
    }
    // Get wraps its result in a D-Bus variant, which is unwrapped here to the plain value.
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

bool restoredTitleShown(const QString& service) {
    const QVariant metadata = playerProperty(service, QStringLiteral("Metadata"));
    // A nested map arrives still marshalled as a QDBusArgument; the invalid value of a failed call
    // stops here too.
    if (!metadata.canConvert<QDBusArgument>()) {
        return false;
    }
    const QVariantMap fields = qdbus_cast<QVariantMap>(metadata.value<QDBusArgument>());
    return !fields.value(QStringLiteral("xesam:title")).toString().isEmpty();
}

bool startQuietly(QProcess& process, const QString& program, const QStringList& arguments) {
    // Redirection applies only to a later start, so both channels are set before it.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    return process.waitForStarted(10000);
}

void stop(QProcess& process) {
    process.terminate();
    if (!process.waitForFinished(8000)) {
        process.kill();
        // Reaps the killed process, so the QProcess is no longer running when its owner destroys
        // it.
        process.waitForFinished();
    }
}

QProcessEnvironment privateEnvironment(const QTemporaryDir& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // "data" becomes the folder's data directory and XDG_DATA_HOME, replacing any inherited value.
    // The folder must outlive the process, because QTemporaryDir removes it on destruction.
    for (const char* name : {"data", "cache", "config"}) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QDir().mkpath(path);
        environment.insert(QStringLiteral("XDG_%1_HOME").arg(QString::fromLatin1(name).toUpper()),
                           path);
    }
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return environment;
}

QProcessEnvironment programEnvironment(const QTemporaryDir& folder, const QString& siteOrigin,
                                       const QString& shaderCache) {
    QProcessEnvironment environment = privateEnvironment(folder);
    environment.insert(QStringLiteral("VARNETTE_AUDIO_OUTPUT"), QStringLiteral("null"));
    environment.insert(QStringLiteral("VARNETTE_SITE_HOST_OVERRIDE"), siteOrigin);
    environment.insert(QStringLiteral("VARNETTE_NO_STARTUP_DIALOG"), QStringLiteral("1"));
    environment.insert(QStringLiteral("MESA_SHADER_CACHE_DIR"), shaderCache);
    return environment;
}

SecretService::SecretService(QString script)
    : m_script(std::move(script)) {}

bool SecretService::start() {
    // Blocks until the script exits; a script that cannot be run or crashes returns a negative
    // code and so counts as failure too.
    if (QProcess::execute(m_script, {QStringLiteral("start"),
                                     m_folder.filePath(QStringLiteral("keyring"))}) != 0) {
        std::fprintf(stderr, "no Secret Service for the program\n");
        return false;
    }
    return true;
}

// No destructor calls this, so each path that leaves after a successful start() has to, while the
// keyring folder still exists.
void SecretService::stop() {
    QProcess::execute(m_script,
                      {QStringLiteral("stop"), m_folder.filePath(QStringLiteral("keyring"))});
}

} // namespace varnette::bench
