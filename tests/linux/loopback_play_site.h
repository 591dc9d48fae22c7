#pragma once

// A loopback fake of the site that serves what one play of a saved item needs: the main
// page, the view, the play URL and the stream itself (a WAV tone).
#include "app/feature/player/domain/playable_item.h"
#include "tests/fakes/fake_http_server.h"

namespace varnette::app::testing {

class LoopbackPlaySite {
public:
    LoopbackPlaySite();

    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.port()); }
    // The address of the stream the play URL names.
    QString streamAddress() const;
    // The item whose stream the site serves.
    static PlayableItem item();
    // The video's second part, "晚风".
    static PlayableItem secondPart();

    fakes::FakeHttpServer server;
};

} // namespace varnette::app::testing
