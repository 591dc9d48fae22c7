#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <memory>

namespace varnette::host {

// Turns SIGTERM, SIGINT and SIGHUP (a log-out, a system shutdown, Ctrl+C) into a signal on the
// event loop, so the application can quit in order instead of ending at once. The handler
// only writes the signal's number to a socket pair (the self-pipe); the notifier reads it on
// the main thread. One instance per process.
class UnixQuitSignals : public QObject {
    Q_OBJECT
public:
    // Throws std::runtime_error when the socket pair or the handlers cannot be set up.
    explicit UnixQuitSignals(QObject* parent = nullptr);
    ~UnixQuitSignals() override;

Q_SIGNALS:
    void quitRequested(int signalNumber);

private:
    void readPending();

    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace varnette::host
