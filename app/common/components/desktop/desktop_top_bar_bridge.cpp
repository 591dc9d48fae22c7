/*
 * Connects the top bar's QML to the search controller, the router and the host's window manager.
 * Typing goes to the controller, and its new state comes back through take(), which signals the
 * parts that changed. Typing, taps and focus open the drop-down; losing focus closes it after a
 * delay, while dismiss() and a finished submit close it at once. attached() makes the search and
 * window links, and without a window manager the window buttons do nothing.
 */
#include "app/common/components/desktop/desktop_top_bar_bridge.h"

#include "app/common/set_and_notify.h"
#include "app/core/host_plugins/plugin_names.h"
#include "app/core/host_plugins/plugin_registry_provider.h"
#include "app/core/host_plugins/window_manager_plugin.h"
#include "app/feature/search/logic/search_page_controller.h"
#include "app/router/app_router_bridge.h"
#include "platform/async/spawn.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/state/provider_container.h"

#include <exception>
#include <utility>

namespace varnette::app {

DesktopTopBarBridge::DesktopTopBarBridge(QObject* parent)
    : ScreenBridge(QStringLiteral("DesktopTopBar"), QStringLiteral("the top bar"), parent) {
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setInterval(kCloseDelayMs);
    // The delay gives a press on the drop-down time to cancel the close after the field has lost
    // the focus.
    connect(&m_closeTimer, &QTimer::timeout, this, [this] {
        if (!m_fieldFocused) {
            removeDropdown();
        }
    });
    // The router is looked up when these run, not while the bar is being built.
    m_currentPath = [] { return AppRouterBridge::instance().currentLocation(); };
    m_openSearchPage = [] { AppRouterBridge::instance().push(QStringLiteral("/search")); };
}

DesktopTopBarBridge::~DesktopTopBarBridge() {
    *m_alive = false;
}

void DesktopTopBarBridge::attached(state::ProviderContainer& container) {
    m_search.follow(
        container, searchPageControllerProvider,
        [this](const std::optional<SearchState>&, const SearchState& next) { take(next); });
    // A registry that cannot be read costs only the window buttons: the error is logged and
    // m_window stays null.
    try {
        if (plugins::PluginRegistry* registry = container.read(pluginRegistryProvider)) {
            m_window = registry->find<WindowManagerPlugin>(plugin_names::windowManager);
        }
    } catch (const std::exception& error) {
        logger().w(QStringLiteral("No window manager for the window buttons: %1")
                       .arg(QString::fromUtf8(error.what())));
    }
    if (m_window) {
        connect(m_window, &WindowManagerPlugin::maximized, this,
                &DesktopTopBarBridge::syncMaximized);
        connect(m_window, &WindowManagerPlugin::unmaximized, this,
                &DesktopTopBarBridge::syncMaximized);
        connect(m_window, &WindowManagerPlugin::restored, this,
                &DesktopTopBarBridge::syncMaximized);
    }
    // The signals tell of later changes only, so the state at the start is read here.
    syncMaximized();
}

void DesktopTopBarBridge::setCurrentPathReader(std::function<QString()> reader) {
    m_currentPath = std::move(reader);
}

void DesktopTopBarBridge::setSearchPageOpener(std::function<void()> opener) {
    m_openSearchPage = std::move(opener);
}

QString DesktopTopBarBridge::suggestionSection() const {
    // Earlier suggestions stay listed while new ones load; the spinner is for an empty list.
    if (m_state.isLoadingSuggestions && m_state.suggestions.isEmpty()) {
        return QStringLiteral("loading");
    }
    return m_state.suggestions.isEmpty() ? QStringLiteral("empty") : QStringLiteral("list");
}

void DesktopTopBarBridge::take(const SearchState& next) {
    // The new state is stored before any signal goes out, so a slot that reads the properties sees
    // the new values.
    const SearchState before = std::exchange(m_state, next);
    if (before.query != next.query) {
        Q_EMIT queryChanged();
    }
    if (before.suggestions != next.suggestions ||
        before.isLoadingSuggestions != next.isLoadingSuggestions) {
        Q_EMIT suggestionsChanged();
    }
    if (before.recentKeywords != next.recentKeywords) {
        Q_EMIT recentKeywordsChanged();
    }
}

void DesktopTopBarBridge::textEdited(const QString& text) {
    if (SearchPageController* search = m_search.get()) {
        search->updateQuery(text);
    }
    showDropdown();
}

void DesktopTopBarBridge::fieldTapped() {
    showDropdown();
}

void DesktopTopBarBridge::fieldCleared() {
    if (SearchPageController* search = m_search.get()) {
        search->clearQuery();
    }
    showDropdown();
}

void DesktopTopBarBridge::focusChanged(bool focused) {
    // A repeated report must not restart the close timer and so put off the close.
    if (m_fieldFocused == focused) {
        return;
    }
    m_fieldFocused = focused;
    if (focused) {
        showDropdown();
    } else {
        scheduleClose();
    }
}

void DesktopTopBarBridge::submitTyped() {
    async::spawn(submit(std::nullopt), QStringLiteral("searching from the top bar"));
}

void DesktopTopBarBridge::select(const QString& keyword) {
    // The drop-down now stays until submit() closes it, after the search has finished.
    cancelPendingClose();
    async::spawn(submit(keyword), QStringLiteral("searching a chosen keyword"));
}

void DesktopTopBarBridge::cancelPendingClose() {
    m_closeTimer.stop();
}

void DesktopTopBarBridge::dismiss() {
    // If QML reports the lost focus during this signal, the close timer starts, and
    // removeDropdown() stops it again.
    Q_EMIT releaseFocus();
    removeDropdown();
}

void DesktopTopBarBridge::clearHistory() {
    if (SearchPageController* search = m_search.get()) {
        search->clearHistory();
    }
}

QCoro::Task<void> DesktopTopBarBridge::submit(std::optional<QString> keyword) {
    SearchPageController* search = m_search.get();
    if (!search) {
        co_return;
    }
    // The coroutine holds its own share of the flag, because the bar may be destroyed during the
    // wait. No member may be touched after the wait until the flag has been checked.
    const std::shared_ptr<bool> alive = m_alive;
    // A failed search ends in the search state's message, which the search page shows.
    co_await search->submitSearch(std::move(keyword));
    if (!*alive) {
        co_return;
    }
    Q_EMIT releaseFocus();
    removeDropdown();
    // On the search page itself nothing is pushed, which would stack a second one.
    if (m_currentPath() != QStringLiteral("/search")) {
        m_openSearchPage();
    }
}

void DesktopTopBarBridge::showDropdown() {
    // Stopped even when the drop-down is already open, or a pending close would still take it
    // away.
    m_closeTimer.stop();
    if (m_dropdownShown) {
        return;
    }
    m_dropdownShown = true;
    Q_EMIT dropdownShownChanged();
}

void DesktopTopBarBridge::removeDropdown() {
    m_closeTimer.stop();
    if (!m_dropdownShown) {
        return;
    }
    m_dropdownShown = false;
    Q_EMIT dropdownShownChanged();
}

void DesktopTopBarBridge::scheduleClose() {
    m_closeTimer.start();
}

void DesktopTopBarBridge::minimize() {
    if (m_window) {
        m_window->minimize();
    }
}

void DesktopTopBarBridge::toggleMaximize() {
    if (!m_window) {
        return;
    }
    // Asks the window itself, since m_maximized is only the copy shown to QML.
    if (m_window->isMaximized()) {
        m_window->unmaximize();
    } else {
        m_window->maximize();
    }
    syncMaximized();
}

void DesktopTopBarBridge::close() {
    // What a close does (hide to the tray, or quit without one) is the lifecycle's.
    if (m_window) {
        m_window->close();
    }
}

void DesktopTopBarBridge::startDragging() {
    if (m_window) {
        m_window->startDragging();
    }
}

void DesktopTopBarBridge::syncMaximized() {
    // Without a window manager, or once it has been destroyed and the QPointer is null, the window
    // counts as not maximized.
    const bool now = m_window && m_window->isMaximized();
    setAndNotify(this, m_maximized, now, &DesktopTopBarBridge::maximizedChanged);
}

} // namespace varnette::app
