#pragma once

#include "app/common/screen_bridge.h"
#include "app/feature/search/domain/search_state.h"
#include "platform/state/followed.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

class SearchPageController;
class WindowManagerPlugin;

// The desktop top bar as QML sees it, the element `DesktopTopBarModel`: the search field over
// the search controller (the same state the search page shows), the drop-down of suggestions
// and history with its delayed close, and the window buttons over the host's window manager.
// Every decision is here; QML draws the field, the drop-down and the buttons and reports
// typing, taps and focus.
class DesktopTopBarBridge : public ScreenBridge {
    Q_OBJECT
    QML_NAMED_ELEMENT(DesktopTopBarModel)
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    // The trimmed query is not empty: the drop-down shows the suggestion pane.
    Q_PROPERTY(bool hasQuery READ hasQuery NOTIFY queryChanged)
    Q_PROPERTY(QString trimmedQuery READ trimmedQuery NOTIFY queryChanged)
    Q_PROPERTY(QStringList suggestions READ suggestions NOTIFY suggestionsChanged)
    // "loading" (a spinner), "empty" (the hint to type on) or "list".
    Q_PROPERTY(QString suggestionSection READ suggestionSection NOTIFY suggestionsChanged)
    Q_PROPERTY(QStringList recentKeywords READ recentKeywords NOTIFY recentKeywordsChanged)
    Q_PROPERTY(bool dropdownShown READ dropdownShown NOTIFY dropdownShownChanged)
    Q_PROPERTY(bool maximized READ maximized NOTIFY maximizedChanged)

public:
    static constexpr int kCloseDelayMs = 160;

    explicit DesktopTopBarBridge(QObject* parent = nullptr);
    ~DesktopTopBarBridge() override;

    // The router's current path without its query; by default the app router's.
    void setCurrentPathReader(std::function<QString()> reader);
    // What a finished submit pushes; by default "/search" on the app router.
    void setSearchPageOpener(std::function<void()> opener);

    QString query() const { return m_state.query; }
    bool hasQuery() const { return !trimmedQuery().isEmpty(); }
    QString trimmedQuery() const { return m_state.query.trimmed(); }
    QStringList suggestions() const { return m_state.suggestions; }
    QString suggestionSection() const;
    QStringList recentKeywords() const { return m_state.recentKeywords; }
    bool dropdownShown() const { return m_dropdownShown; }
    bool maximized() const { return m_maximized; }
    bool closePending() const { return m_closeTimer.isActive(); }

    // The field's events.
    Q_INVOKABLE void textEdited(const QString& text);
    Q_INVOKABLE void fieldTapped();
    Q_INVOKABLE void fieldCleared();
    Q_INVOKABLE void focusChanged(bool focused);
    // Enter: searches the typed query.
    Q_INVOKABLE void submitTyped();
    // A suggestion or a history keyword was chosen.
    Q_INVOKABLE void select(const QString& keyword);
    // A press on the drop-down's card: a pending close is cancelled.
    Q_INVOKABLE void cancelPendingClose();
    // A click outside the card: the field loses the focus, the drop-down goes at once.
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void clearHistory();

    Q_INVOKABLE void minimize();
    Q_INVOKABLE void toggleMaximize();
    Q_INVOKABLE void close();
    Q_INVOKABLE void startDragging();

    // Searches the keyword (the typed query without one) and, once the first page is in and
    // the bar still lives, releases the field, closes the drop-down and opens the search page
    // unless it is the current one.
    QCoro::Task<void> submit(std::optional<QString> keyword);

Q_SIGNALS:
    void queryChanged();
    void suggestionsChanged();
    void recentKeywordsChanged();
    void dropdownShownChanged();
    void maximizedChanged();
    // QML takes the focus from the field.
    void releaseFocus();

private:
    void attached(state::ProviderContainer& container) override;
    void take(const SearchState& next);
    void showDropdown();
    void removeDropdown();
    void scheduleClose();
    void syncMaximized();

    state::Followed<SearchPageController> m_search;
    QPointer<WindowManagerPlugin> m_window;
    SearchState m_state;
    bool m_fieldFocused = false;
    bool m_dropdownShown = false;
    bool m_maximized = false;
    QTimer m_closeTimer;
    std::function<QString()> m_currentPath;
    std::function<void()> m_openSearchPage;
    // Tells a submit that outlives the bar to do nothing more.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace varnette::app
