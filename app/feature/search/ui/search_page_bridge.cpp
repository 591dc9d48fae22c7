/*
 * Connects the QML search page with the search, player and favourites logic. State comes in
 * through take(), which keeps a copy, updates the rows and emits the change signals; user actions
 * go out to the controllers, the waiting ones as spawned coroutines. What the page shows is not
 * stored but worked out by shown() from the copied state and the layout, so code that changes
 * either must compare shown() before and after to know which signals to send. Calls that forward
 * to the search do nothing while no controller is followed.
 */
#include "app/feature/search/ui/search_page_bridge.h"

#include "app/common/components/menu_row.h"
#include "app/common/exception_text.h"
#include "app/common/failure_text.h"
#include "app/common/screen_util.h"
#include "app/common/toast_util.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/feature/player/data/bili_player_repository.h"
#include "app/feature/player/logic/player_controller_provider.h"
#include "app/feature/player/ui/player_util.h"
#include "app/feature/search/domain/search_sort.h"
#include "app/feature/search/logic/search_page_controller.h"
#include "platform/async/spawn.h"
#include "platform/state/provider_container.h"

#include <exception>
#include <utility>

namespace varnette::app {

namespace {

const QString kSearchSourceLabel = QStringLiteral("搜索结果");

} // namespace

SearchPageBridge::SearchPageBridge(QObject* parent)
    : ScreenBridge(QStringLiteral("SearchPageBridge"), QStringLiteral("the search page"), parent) {}

SearchPageBridge::~SearchPageBridge() = default;

// The search is followed outside the try block, so a failure there reaches the caller, while a
// failure to follow the favourites costs only the hearts.
void SearchPageBridge::attached(state::ProviderContainer& container) {
    m_search.follow(
        container, searchPageControllerProvider,
        [this](const std::optional<SearchState>&, const SearchState& next) { take(next); });
    // The hearts are secondary: without a favourites store they stay outlined.
    try {
        m_favorites.follow(
            container, favoritesControllerProvider,
            [this](const std::optional<FavoritesState>&, const FavoritesState&) {
                // The changed favourites are not looked at here: the rows ask the liked test again
                // when the view rereads them.
                m_results.refreshLiked();
            },
            false);
    } catch (const std::exception& error) {
        logger().w(QStringLiteral("The hearts cannot follow the favourites: %1")
                       .arg(exceptionText(error)));
        // Leaves the model without a liked test, so each row answers that it is not liked.
        return;
    }
    // Setting the test also refreshes the hearts, so rows that are already in the model get
    // theirs. The controller is looked up at each call instead of being captured, and a missing
    // one counts as not liked.
    m_results.setLikedTest([this](const SearchResultItem& item) {
        const FavoritesController* favorites = m_favorites.get();
        return favorites && favorites->state().isLikedVideoPage(item.aid, item.bvid);
    });
}

// The labels stand in the order of kSearchSorts, the list changeSortTo() indexes, so a label's
// position is the index to pass to changeSort().
QStringList SearchPageBridge::sortLabels() {
    QStringList labels;
    for (SearchSort sort : kSearchSorts) {
        labels.append(labelOf(sort));
    }
    return labels;
}

void SearchPageBridge::setNarrow(bool narrow) {
    if (m_narrow == narrow) {
        return;
    }
    // Has to be taken before m_narrow changes, as shown() reads it. Only the suggestions and the
    // history depend on the layout, so only these two are compared below. With "abc" typed and no
    // search submitted, turning narrow switches the suggestions on.
    const Shown before = shown();
    m_narrow = narrow;
    Q_EMIT narrowChanged();
    const Shown after = shown();
    if (before.showingSuggestions != after.showingSuggestions) {
        Q_EMIT showingSuggestionsChanged();
    }
    if (before.showingHistory != after.showingHistory) {
        Q_EMIT showingHistoryChanged();
    }
}

// The width itself is announced only through narrowChanged, so a resize that stays within one
// layout emits nothing.
void SearchPageBridge::setWindowWidth(qreal width) {
    m_windowWidth = width;
    setNarrow(!ScreenUtil::shouldUseDesktopShell(width));
}

QVariantList SearchPageBridge::sortMenuItems() const {
    QList<MenuRow> rows;
    for (SearchSort sort : kSearchSorts) {
        // The value is the sort's enum number, whereas changeSortTo() takes a position in
        // kSearchSorts; the two agree only while that list follows the enum from 0.
        rows.append({.value = static_cast<int>(sort),
                     .label = labelOf(sort),
                     .icon = QStringLiteral("sort"),
                     .selected = sort == m_state.sort});
    }
    return menuItems(rows);
}

QVariantList SearchPageBridge::queueMenuItems() {
    return menuItems({{.value = QStringLiteral("playNext"),
                       .label = QStringLiteral("下一首播放"),
                       .icon = QStringLiteral("skip_next"),
                       .selected = false},
                      {.value = QStringLiteral("enqueue"),
                       .label = QStringLiteral("加入队列"),
                       .icon = QStringLiteral("queue_music"),
                       .selected = false}});
}

// Derives everything the page shows from m_state and m_narrow, without side effects, so it can be
// called before and after a change to find out what differs.
SearchPageBridge::Shown SearchPageBridge::shown() const {
    Shown shown;
    const QString trimmedQuery = m_state.query.trimmed();
    const QString trimmedKeyword = m_state.submittedQuery.value_or(QString()).trimmed();
    // Both texts are compared trimmed. After a search for "jazz", typing a trailing blank keeps
    // the suggestions away, while "jazz p" brings them up over the results.
    shown.showingSuggestions =
        m_narrow && !trimmedQuery.isEmpty() && trimmedQuery != trimmedKeyword;
    // Suggestions take precedence over the history, and the history needs a state without any
    // submitted keyword: once a search is shown, emptying the field does not bring it back.
    shown.showingHistory = m_narrow && !shown.showingSuggestions &&
                           !m_state.recentKeywords.isEmpty() && !m_state.submittedQuery;
    shown.showingResults = !m_state.submittedQuery.value_or(QString()).isEmpty();
    // The order of the tests matters: loading comes before the error and the empty list, so a list
    // that is still empty during a request does not read as a search without hits.
    if (!shown.showingResults) {
        shown.resultSection = QStringLiteral("idle");
    } else if (m_state.isLoading) {
        shown.resultSection = QStringLiteral("loading");
    } else if (!m_state.errorMessage.value_or(QString()).isEmpty()) {
        shown.resultSection = QStringLiteral("error");
    } else if (m_state.results.isEmpty()) {
        shown.resultSection = QStringLiteral("empty");
    } else {
        shown.resultSection = QStringLiteral("results");
    }
    // Worked out whatever the section is. A failure of a further page is read here alone and does
    // not turn resultSection to "error", which looks only at errorMessage.
    if (m_state.isLoadingMore) {
        shown.footer = QStringLiteral("loadingMore");
    } else if (!m_state.loadMoreErrorMessage.value_or(QString()).isEmpty()) {
        shown.footer = QStringLiteral("retry");
    } else if (m_state.hasMore) {
        shown.footer = QStringLiteral("more");
    } else {
        shown.footer = QStringLiteral("end");
    }
    return shown;
}

bool SearchPageBridge::showingSuggestions() const {
    return shown().showingSuggestions;
}

bool SearchPageBridge::showingHistory() const {
    return shown().showingHistory;
}

bool SearchPageBridge::showingResults() const {
    return shown().showingResults;
}

QString SearchPageBridge::resultSection() const {
    return shown().resultSection;
}

QString SearchPageBridge::footer() const {
    return shown().footer;
}

void SearchPageBridge::take(const SearchState& next) {
    const Shown was = shown();
    // The copy is replaced before any signal goes out, because the getters read m_state and a
    // handler that rereads a property must get the new value. The old shown() has to be taken
    // before this line for the same reason.
    const SearchState before = std::exchange(m_state, next);
    const Shown now = shown();
    // The rows first, so a count bound next to the list agrees with it.
    m_results.update(next.results);
    if (before.query != next.query) {
        Q_EMIT queryChanged();
    }
    if (before.submittedQuery != next.submittedQuery) {
        Q_EMIT keywordChanged();
    }
    if (before.sort != next.sort) {
        Q_EMIT sortChanged();
    }
    if (before.recentKeywords != next.recentKeywords) {
        Q_EMIT recentKeywordsChanged();
    }
    if (before.suggestions != next.suggestions) {
        Q_EMIT suggestionsChanged();
    }
    if (before.isLoadingSuggestions != next.isLoadingSuggestions) {
        Q_EMIT isLoadingSuggestionsChanged();
    }
    if (before.errorMessage != next.errorMessage) {
        Q_EMIT errorMessageChanged();
    }
    // The derived values are compared on their own, since a changed field need not change them: in
    // a narrow layout, going from "ja" to "jaz" without a search changes the query and leaves the
    // suggestions showing.
    if (was.showingSuggestions != now.showingSuggestions) {
        Q_EMIT showingSuggestionsChanged();
    }
    if (was.showingHistory != now.showingHistory) {
        Q_EMIT showingHistoryChanged();
    }
    if (was.showingResults != now.showingResults) {
        Q_EMIT showingResultsChanged();
    }
    if (was.resultSection != now.resultSection) {
        Q_EMIT resultSectionChanged();
    }
    if (was.footer != now.footer) {
        Q_EMIT footerChanged();
    }
}

void SearchPageBridge::updateQuery(const QString& text) {
    if (SearchPageController* search = m_search.get()) {
        search->updateQuery(text);
    }
}

void SearchPageBridge::clearQuery() {
    if (SearchPageController* search = m_search.get()) {
        search->clearQuery();
    }
}

void SearchPageBridge::submit(const QVariant& keyword) {
    std::optional<QString> text;
    if (keyword.isValid() && !keyword.isNull()) {
        text = keyword.toString();
    }
    // The string moves into the coroutine, which owns it for as long as the search takes; submit()
    // itself returns without waiting for the end.
    async::spawn(submitSearch(std::move(text)), QStringLiteral("search submit"));
}

QCoro::Task<void> SearchPageBridge::submitSearch(std::optional<QString> keyword) {
    SearchPageController* search = m_search.get();
    if (!search) {
        co_return;
    }
    // The page can be destroyed during the wait. The guard turns null then, and no member or
    // signal of this object may be touched any more.
    QPointer<SearchPageBridge> alive(this);
    co_await search->submitSearch(std::move(keyword));
    if (alive) {
        Q_EMIT scrollToTop();
    }
}

void SearchPageBridge::changeSort(int index) {
    async::spawn(changeSortTo(index), QStringLiteral("search sort change"));
}

QCoro::Task<void> SearchPageBridge::changeSortTo(int index) {
    SearchPageController* search = m_search.get();
    // The index comes from QML and is checked before it is cast and used: -1 or a position past
    // the last sort ends here, without a search and without scrollToTop.
    if (!search || index < 0 || index >= static_cast<int>(kSearchSorts.size())) {
        co_return;
    }
    QPointer<SearchPageBridge> alive(this);
    co_await search->changeSort(kSearchSorts.at(static_cast<size_t>(index)));
    if (alive) {
        Q_EMIT scrollToTop();
    }
}

void SearchPageBridge::loadNextPage() {
    if (SearchPageController* search = m_search.get()) {
        // No scrollToTop follows, unlike after a submit or a new order: the further rows go below
        // those being read.
        async::spawn(search->loadNextPage(), QStringLiteral("search next page"));
    }
}

void SearchPageBridge::clearHistory() {
    if (SearchPageController* search = m_search.get()) {
        search->clearHistory();
    }
}

void SearchPageBridge::playAt(int row) {
    // itemAt() hands out a copy of the hit, so the action keeps its item even when a new search
    // replaces the rows before it is done. A row outside the list is ignored. The other row
    // actions work the same way.
    if (const auto item = m_results.itemAt(row)) {
        run(play(*item), "play");
    }
}

void SearchPageBridge::playNextAt(int row) {
    if (const auto item = m_results.itemAt(row)) {
        run(playNext(*item), "play next");
    }
}

void SearchPageBridge::enqueueAt(int row) {
    if (const auto item = m_results.itemAt(row)) {
        run(enqueue(*item), "enqueue");
    }
}

void SearchPageBridge::toggleLikeAt(int row) {
    if (const auto item = m_results.itemAt(row)) {
        run(toggleLike(*item), "like");
    }
}

void SearchPageBridge::run(QCoro::Task<void> task, const char* what) {
    // The label becomes, for example, "search result play next".
    async::spawn(std::move(task), QStringLiteral("search result %1").arg(QLatin1String(what)));
}

// The hit is taken by value, because a reference could dangle once the coroutine has suspended and
// its caller has returned.
QCoro::Task<void> SearchPageBridge::play(SearchResultItem item) {
    if (!container()) {
        co_return;
    }
    QPointer<SearchPageBridge> alive(this);
    try {
        // The player resolves the page itself.
        co_await PlayerUtil::playItemAndOpenPlayer(*container(), item.toPlayableItem(),
                                                   kSearchSourceLabel);
    } catch (const std::exception& error) {
        // The logger belongs to the bridge, so it is used only while the bridge lives; a failure
        // after that is swallowed without a log entry.
        if (alive) {
            logger().w(QStringLiteral("Playing a search hit failed: %1").arg(exceptionText(error)));
        }
    }
}

QCoro::Task<void> SearchPageBridge::queue(SearchResultItem item, bool next) {
    // Kept in a local, as it is used again after the first wait, when this object may be gone. The
    // container itself has to outlive that wait.
    state::ProviderContainer* container = this->container();
    if (!container) {
        co_return;
    }
    QPointer<SearchPageBridge> alive(this);
    QString toast;
    try {
        // The part is resolved before the player is touched, so a failed lookup leaves the queue
        // as it was and ends in the failure toast.
        PlayableItem resolved = co_await container->read(biliPlayerRepositoryProvider)
                                    .resolvePreferredPart(item.toPlayableItem());
        PlayerController& player = container->read(playerControllerProvider);
        if (next) {
            co_await player.playNext(std::move(resolved));
            toast = QStringLiteral("已加入下一首");
        } else {
            QList<PlayableItem> items;
            items.append(std::move(resolved));
            co_await player.enqueue(std::move(items));
            toast = QStringLiteral("已加入播放队列");
        }
    } catch (const std::exception& error) {
        toast = QStringLiteral("操作失败: ") + screenFailureText(error);
    }
    // Only the toast depends on the page: the action itself runs to its end even when the page has
    // been closed meanwhile.
    if (alive) {
        ToastUtil::show(toast);
    }
}

// Does not set the heart itself. The row is redrawn when the changed favourites reach the callback
// set in attached(), so the heart follows the collection and not the outcome seen here.
QCoro::Task<void> SearchPageBridge::toggleLike(SearchResultItem item) {
    state::ProviderContainer* container = this->container();
    if (!container) {
        co_return;
    }
    QPointer<SearchPageBridge> alive(this);
    QString toast;
    try {
        // The hit has no cid: this is page 1 of the video, with its cid and page title.
        PlayableItem resolved = co_await container->read(biliPlayerRepositoryProvider)
                                    .resolvePreferredPart(item.toPlayableItem());
        // The answer is the state after the toggle: true gives the toast for an added page, false
        // the one for a removed page.
        const bool liked =
            co_await container->read(favoritesControllerProvider).toggleLiked(std::move(resolved));
        toast = liked ? QStringLiteral("已收藏 P1") : QStringLiteral("已从“我喜欢”移除");
    } catch (const std::exception& error) {
        toast = QStringLiteral("收藏失败: ") + screenFailureText(error);
    }
    if (alive) {
        ToastUtil::show(toast);
    }
}

} // namespace varnette::app
