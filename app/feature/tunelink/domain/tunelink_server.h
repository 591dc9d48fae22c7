#pragma once

#include <QList>
#include <QString>

namespace varnette::app {

// The two lyrics services, in the order the manual search lists them.
enum class TunelinkServer { netease, kugou };

const QList<TunelinkServer>& tunelinkServers();
// The site name handed to the lyrics client: "netease", "kugou".
QString tunelinkServerSite(TunelinkServer server);
// The name shown to the user: "网易云音乐", "酷狗音乐".
QString tunelinkServerLabel(TunelinkServer server);

} // namespace varnette::app
