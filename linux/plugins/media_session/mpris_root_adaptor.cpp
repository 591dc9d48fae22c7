#include "linux/plugins/media_session/mpris_root_adaptor.h"

#include "app/core/host_plugins/media_session_plugin.h"

namespace varnette::host {

MprisRootAdaptor::MprisRootAdaptor(app::MediaSessionPlugin* session)
    : QDBusAbstractAdaptor(session)
    , m_session(session) {}

void MprisRootAdaptor::Raise() {
    Q_EMIT m_session->raiseRequested();
}

void MprisRootAdaptor::Quit() {
    Q_EMIT m_session->quitRequested();
}

QString MprisRootAdaptor::identity() const {
    return QStringLiteral("Varnette");
}

} // namespace varnette::host
