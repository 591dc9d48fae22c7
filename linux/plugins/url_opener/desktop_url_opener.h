#pragma once

#include "app/core/host_plugins/url_opener_plugin.h"

#include <QStringList>
#include <functional>

namespace varnette::host {

// http(s) addresses go to the browser through QDesktopServices. Any other scheme is opened
// only when the desktop names an application for it ("xdg-mime query default
// x-scheme-handler/<scheme>"), so the caller hears "not opened" and can fall back to the web
// page. The scheme must be a plain URL scheme before it is asked about.
class DesktopUrlOpener : public app::UrlOpenerPlugin {
public:
    // Opens the address; QDesktopServices::openUrl unless a test replaces it.
    using Open = std::function<bool(const QUrl&)>;

    explicit DesktopUrlOpener(QObject* parent = nullptr);
    // `xdgMime` is the program to ask (a fake in tests).
    DesktopUrlOpener(QString xdgMime, Open open, QObject* parent = nullptr);
    ~DesktopUrlOpener() override;

    QCoro::Task<bool> openUrl(QUrl url) override;

private:
    QCoro::Task<bool> hasSchemeHandler(QString scheme) const;

    QString m_xdgMime;
    Open m_open;
};

} // namespace varnette::host
