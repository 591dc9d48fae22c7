#pragma once

// A signed-out session that holds the site's signing keys, as the program keeps it after its
// first start: the play URL is then signed at once, without asking the site for the keys.
#include "app/core/bili/bili_session_store.h"
#include "app/core/storage/box_store.h"
#include "platform/async/run_until_done.h"

#include <QString>
#include <utility>

namespace varnette::app::testing {

// Writes the session into the store's "prefs" box, opening it when it is not open yet.
inline void saveSignedOutSession(BoxStore& store, const QString& cookie) {
    async::runUntilDone(store.openBox(QStringLiteral("prefs")));
    TypedBox<QString> prefs = store.typedBox<QString>(QStringLiteral("prefs"));
    const std::pair<QLatin1String, QString> session[] = {
        {bili_session_keys::cookie, cookie},
        {bili_session_keys::imgKey, QStringLiteral("7cd084941338484aae1ad9425b84077c")},
        {bili_session_keys::subKey, QStringLiteral("4932caff0ff746eab6f01bf08b70ac45")}};
    for (const auto& [key, value] : session) {
        async::runUntilDone(prefs.put(BoxKey(QString(key)), value));
    }
}

} // namespace varnette::app::testing
