#pragma once

#include <QObject>
#include <QUrl>
#include <qcoro/qcorotask.h>

namespace varnette::app {

// Registry entry "url_opener": opens an address in the browser or in the application that
// handles its scheme.
class UrlOpenerPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False when it was not opened (no application handles the scheme, or the address is not
    // valid), so the caller can fall back to the web page.
    virtual QCoro::Task<bool> openUrl(QUrl url) = 0;
};

} // namespace varnette::app
