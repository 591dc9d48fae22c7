/*
 * Carries quit signals from an asynchronous handler into Qt's event loop. The handler writes one
 * byte to a socket pair, a notifier on the other end wakes the loop, and readPending emits
 * quitRequested for each byte. The pair is file-level state because the handler receives no object
 * pointer. It is created before the handlers are installed and closed after they are removed, so
 * that they have a valid descriptor to write to.
 */
#include "linux/unix_quit_signals.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace varnette::host {

namespace {

// [0] is read by the notifier, [1] written by the handler.
int quitSignalSockets[2] = {-1, -1};

constexpr int quitSignalNumbers[] = {SIGTERM, SIGINT, SIGHUP};

void onQuitSignal(int signalNumber) {
    // write may change errno, which the interrupted code could be about to read.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // Only async-signal-safe work here; a full buffer drops the byte, and one pending byte is
    // enough to start the quit.
    [[maybe_unused]] const ssize_t written = ::write(quitSignalSockets[1], &number, 1);
    errno = savedErrno;
}

[[noreturn]] void failSetUp(const char* what) {
    throw std::runtime_error(std::string("quit signals: ") + what + ": " + std::strerror(errno));
}

} // namespace

UnixQuitSignals::UnixQuitSignals(QObject* parent)
    : QObject(parent) {
    // Non-blocking, so neither a full buffer stalls the handler nor an empty one readPending.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, quitSignalSockets) !=
        0) {
        failSetUp("socketpair");
    }
    m_notifier = std::make_unique<QSocketNotifier>(quitSignalSockets[0], QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { readPending(); });

    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : quitSignalNumbers) {
        if (::sigaction(number, &action, nullptr) != 0) {
            failSetUp("sigaction");
        }
    }
}

UnixQuitSignals::~UnixQuitSignals() {
    struct sigaction action {};
    // Restores the default action, not an earlier handler: a later SIGTERM ends the process.
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int number : quitSignalNumbers) {
        ::sigaction(number, &action, nullptr);
    }
    // The notifier must go before the descriptor it watches is closed.
    m_notifier.reset();
    ::close(quitSignalSockets[0]);
    ::close(quitSignalSockets[1]);
    quitSignalSockets[0] = quitSignalSockets[1] = -1;
}

void UnixQuitSignals::readPending() {
    unsigned char numbers[16];
    // Takes up to 16 bytes; any left over activate the notifier again. A failed read gives -1 and
    // skips the loop.
    const ssize_t count = ::read(quitSignalSockets[0], numbers, sizeof numbers);
    for (ssize_t i = 0; i < count; ++i) {
        Q_EMIT quitRequested(numbers[i]);
    }
}

} // namespace varnette::host
