/*
 * Opens a URL and answers whether it was handed over. Web addresses go straight to the opener;
 * another scheme must first match a strict pattern and then have a handler, which a child process
 * is asked about. The coroutines suspend during that query, so the event loop keeps running.
 */
#include "linux/plugins/url_opener/desktop_url_opener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QRegularExpression>
#include <chrono>
#include <memory>
#include <qcoro/qcoroprocess.h>

namespace varnette::host {

namespace {

using namespace std::chrono_literals;

// xdg-mime is a shell script that asks the desktop's own tools; it answers in well under this.
constexpr auto handlerQueryLimit = 5s;

// Expects lower case, which openUrl provides: "magnet" passes, "1a" and "a/b" fail.
bool isPlainScheme(const QString& scheme) {
    static const QRegularExpression pattern(QStringLiteral("^[a-z][a-z0-9+.-]*$"));
    return pattern.match(scheme).hasMatch();
}

} // namespace

DesktopUrlOpener::DesktopUrlOpener(QObject* parent)
    : DesktopUrlOpener(
          QStringLiteral("xdg-mime"),
          [](const QUrl& url) { return QDesktopServices::openUrl(url); }, parent) {}

DesktopUrlOpener::DesktopUrlOpener(QString xdgMime, Open open, QObject* parent)
    : app::UrlOpenerPlugin(parent)
    , m_xdgMime(std::move(xdgMime))
    , m_open(std::move(open)) {}

DesktopUrlOpener::~DesktopUrlOpener() = default;

QCoro::Task<bool> DesktopUrlOpener::openUrl(QUrl url) {
    if (!url.isValid() || url.scheme().isEmpty()) {
        co_return false;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        co_return m_open(url);
    }
    // The pattern is tested first, so no process starts for a scheme that fails it.
    if (!isPlainScheme(scheme) || !co_await hasSchemeHandler(scheme)) {
        co_return false;
    }
    co_return m_open(url);
}

QCoro::Task<bool> DesktopUrlOpener::hasSchemeHandler(QString scheme) const {
    auto process = std::make_unique<QProcess>();
    // An argument list, never a shell line: the scheme reaches xdg-mime as one argument.
    process->setProgram(m_xdgMime);
    process->setArguments({QStringLiteral("query"), QStringLiteral("default"),
                           QStringLiteral("x-scheme-handler/") + scheme});
    process->setStandardInputFile(QProcess::nullDevice());
    auto running = qCoro(*process);
    // Starting and finishing have 5 s each, so a slow query can take about 10 s before it counts
    // as no handler.
    if (!co_await running.start(QIODevice::ReadOnly, handlerQueryLimit)) {
        co_return false;
    }
    if (!co_await running.waitForFinished(handlerQueryLimit)) {
        process->kill();
        // Blocks for up to a second so that the killed child is reaped before its QProcess is
        // destroyed.
        process->waitForFinished(1000);
        co_return false;
    }
    if (process->exitStatus() != QProcess::NormalExit || process->exitCode() != 0) {
        co_return false;
    }
    // Exit code 0 isn't enough: blank output also means no handler.
    co_return !process->readAllStandardOutput().trimmed().isEmpty();
}

} // namespace varnette::host
