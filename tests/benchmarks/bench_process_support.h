#pragma once

// What the benchmarks that start a program share: waiting while this process's event loop
// serves the fake site, the program's figures from /proc, its media session, its environment
// and Secret Service.
#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <QtGlobal>
#include <functional>
#include <map>

namespace varnette::bench {

// Runs the event loop (the fake site answers from it) for `ms`.
void waitMs(int ms);

// Asks `done` every 100 ms, running the event loop between; false when `limitMs` passed first.
bool waitUntil(const std::function<bool()>& done, int limitMs);

// The "kB" figures of /proc/PID/status, in MB by name ("VmRSS", "RssAnon", ...).
std::map<QByteArray, double> statusMb(qint64 pid);

// Whether the process's main thread sits in its event loop's wait (a poll or select) now, from
// /proc/PID/task/PID/syscall: out of it, it runs, waits for a core or waits for another thread,
// and the window it serves draws nothing new.
bool waitsForEvents(qint64 pid);

// The resident memory (VmRSS) in MB, or -1 when the process cannot be read.
double residentMb(qint64 pid);

// The bus name of the process's media session among those starting with `prefix`, or empty.
QString mprisName(qint64 pid, const QString& prefix);

// One property of the media session's player, or an invalid value when it did not answer.
QVariant playerProperty(const QString& service, const QString& name);

// The media session names the current item's title: the restore published it (the bar shows
// the same state).
bool restoredTitleShown(const QString& service);

// Starts `program` with its output thrown away; false when it did not start within 10 s.
bool startQuietly(QProcess& process, const QString& program, const QStringList& arguments = {});

// Terminates the process, killing it when it does not end within 8 s.
void stop(QProcess& process);

// The system's environment with private data, cache and configuration folders below
// `folder` (made here) and the X platform.
QProcessEnvironment privateEnvironment(const QTemporaryDir& folder);

// privateEnvironment() for the program itself: null audio output, the loopback site at
// `siteOrigin`, no start-up dialog and the shared shader cache.
QProcessEnvironment programEnvironment(const QTemporaryDir& folder, const QString& siteOrigin,
                                       const QString& shaderCache);

// An unlocked Secret Service for the program, as a desktop session has, from the fixture script
// at `script`; its state lives in a folder of its own.
class SecretService {
public:
    explicit SecretService(QString script);

    // False, saying so on standard error, when the service did not start.
    bool start();
    void stop();

private:
    QString m_script;
    QTemporaryDir m_folder;
};

} // namespace varnette::bench
