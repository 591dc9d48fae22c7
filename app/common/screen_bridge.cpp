/*
 * Connects a screen built by QML to the state container: componentComplete() looks up the current
 * container and passes it to attach(). If none is set, completion leaves container() as it was and
 * does not call attached().
 */
#include "app/common/screen_bridge.h"

#include "app/common/screen_container.h"

#include <utility>

namespace varnette::app {

ScreenBridge::ScreenBridge(QString loggerTag, QString shownAs, QObject* parent)
    : QObject(parent)
    , m_logger(std::move(loggerTag))
    , m_shownAs(std::move(shownAs)) {}

ScreenBridge::~ScreenBridge() = default;

void ScreenBridge::attach(state::ProviderContainer& container) {
    // Stored before the hook runs, so an override of attached() can already use container().
    m_container = &container;
    attached(container);
}

void ScreenBridge::attached(state::ProviderContainer&) {}

void ScreenBridge::componentComplete() {
    if (state::ProviderContainer* container = ScreenContainer::current()) {
        attach(*container);
    } else if (!m_shownAs.isEmpty()) {
        // Only a screen test without a run shows a screen so.
        m_logger.i(QStringLiteral("No state container to attach %1 to").arg(m_shownAs));
    }
}

} // namespace varnette::app
