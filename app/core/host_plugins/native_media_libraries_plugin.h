#pragma once

#include <QObject>

namespace varnette::app {

// Registry entry "native_media_libraries": where a host would place the media back end's
// libraries. It answers nothing; on Linux libmpv is loaded from the system at run time.
class NativeMediaLibrariesPlugin : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
};

} // namespace varnette::app
