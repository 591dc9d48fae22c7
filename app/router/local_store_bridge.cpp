#include "app/router/local_store_bridge.h"

#include "app/core/storage/local_store.h"

#include <QQmlEngine>

namespace varnette::app {

LocalStoreBridge& LocalStoreBridge::instance() {
    // Never destroyed: QML engines may still ask while the application shuts down.
    static LocalStoreBridge* const bridge = new LocalStoreBridge();
    return *bridge;
}

LocalStoreBridge* LocalStoreBridge::create(QQmlEngine*, QJSEngine*) {
    LocalStoreBridge* bridge = &instance();
    QQmlEngine::setObjectOwnership(bridge, QQmlEngine::CppOwnership);
    return bridge;
}

QCoro::Task<void> LocalStoreBridge::follow() {
    // The waits end in turn: one begun again while others are left ends after theirs.
    while (isLocalStoreOpening()) {
        setOpening(true);
        try {
            co_await waitForLocalStore();
        } catch (const LocalStoreError&) {
            // The start ends with the failure; the screens need not wait for it.
        }
    }
    setOpening(false);
}

void LocalStoreBridge::setOpening(bool opening) {
    if (opening == m_opening) {
        return;
    }
    m_opening = opening;
    Q_EMIT openingChanged();
}

} // namespace varnette::app
