/*
 * Writes and flushes the reason to standard error before the modal box, which blocks until
 * dismissed.
 */
#include "linux/startup_failure.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QtGlobal>
#include <cstdio>

namespace varnette::host {

namespace {

// These two Qt platforms show nothing on a screen, so a modal box there would wait for a click
// that can't come.
bool hasDisplay() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

void reportStartupFailure(const QString& reason) {
    std::fprintf(stderr, "varnette: start-up failed: %s\n", reason.toLocal8Bit().constData());
    std::fflush(stderr);
    if (hasDisplay() && qEnvironmentVariableIsEmpty("VARNETTE_NO_STARTUP_DIALOG")) {
        QMessageBox::critical(nullptr, QStringLiteral("Varnette"),
                              QStringLiteral("启动失败：") + reason);
    }
}

} // namespace varnette::host
