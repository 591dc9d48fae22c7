#include "linux/plugins/media_session/mpris_root_adaptor.h"

namespace varnette::host {

MprisRootAdaptor::MprisRootAdaptor(QObject* parent)
    : QDBusAbstractAdaptor(parent) {}

QString MprisRootAdaptor::identity() const {
    return QStringLiteral("Varnette");
}

} // namespace varnette::host
