#pragma once

#include "platform/state/provider_container.h"

#include <QList>
#include <QString>
#include <qcoro/qcorotask.h>

namespace varnette::app {

struct PlayableItem;
struct PreparedQueue;

// The one way list screens start playback: the items become the queue, playing from the
// start index, and the user stays where the tap happened (no page is opened here).
class PlayerUtil {
public:
    // Completes when the controller's setQueue does; its failures are the caller's.
    static QCoro::Task<void> playQueueAndOpenPlayer(state::ProviderContainer& container,
                                                    QList<PlayableItem> items, QString sourceLabel,
                                                    int startIndex);
    // The same with a queue prepared on a worker (see prepareQueue).
    static QCoro::Task<void> playPreparedQueueAndOpenPlayer(state::ProviderContainer& container,
                                                            PreparedQueue queue,
                                                            QString sourceLabel);
    static QCoro::Task<void> playItemAndOpenPlayer(state::ProviderContainer& container,
                                                   PlayableItem item, QString sourceLabel);
};

} // namespace varnette::app
