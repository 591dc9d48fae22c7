#pragma once

// The loopback fake site of the player page shots: the main page, each queued video's view and
// play URL, a WAV tone as every stream, and the two covers as JPEG pictures.
#include "app/feature/player/domain/playable_item.h"
#include "tests/fakes/fake_http_server.h"

#include <QList>

namespace varnette::app::testing {

class ShotsSite {
public:
    ShotsSite();

    QString origin() const;
    // The two queued videos, each with a cover the site serves.
    QList<PlayableItem> items() const;
    // "warm" or "cool": the cover of the queue's entry.
    static QString coverName(int index);

    fakes::FakeHttpServer server;
};

} // namespace varnette::app::testing
