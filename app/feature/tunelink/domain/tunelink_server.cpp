/*
 * Gives the list of lyrics services and their two names. Both name functions test only for kugou,
 * so a third enumerator would need its own case in each.
 */
#include "app/feature/tunelink/domain/tunelink_server.h"

namespace varnette::app {

const QList<TunelinkServer>& tunelinkServers() {
    static const QList<TunelinkServer> servers{TunelinkServer::netease, TunelinkServer::kugou};
    return servers;
}

QString tunelinkServerSite(TunelinkServer server) {
    return server == TunelinkServer::kugou ? QStringLiteral("kugou") : QStringLiteral("netease");
}

QString tunelinkServerLabel(TunelinkServer server) {
    return server == TunelinkServer::kugou ? QStringLiteral("酷狗音乐")
                                           : QStringLiteral("网易云音乐");
}

} // namespace varnette::app
