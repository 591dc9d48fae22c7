#pragma once

#include "app/common/screen_bridge.h"
#include "app/feature/search/domain/search_state.h"
#include "app/feature/search/ui/search_results_model.h"
#include "platform/state/followed.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>
#include <utility>

namespace varnette::app {

class FavoritesController;

class SearchPageController;
struct FavoritesState;

// The search page as QML sees it, the element `SearchPageBridge`. It follows the search
// controller (and the liked collection for the hearts) while it lives, so the controller
// outlives it only while the top bar follows it too. Each property notifies only when its
// own value changes; the hits are a list model told of new pages as inserted rows. What the
// page shows is decided here from the state and the layout (`narrow`); QML only draws it.
class SearchPageBridge : public ScreenBridge {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool narrow READ narrow WRITE setNarrow NOTIFY narrowChanged)
    // The window's width, which sets `narrow`: below the desktop shell's width.
    Q_PROPERTY(qreal windowWidth READ windowWidth WRITE setWindowWidth NOTIFY narrowChanged)
    Q_PROPERTY(QString query READ query NOTIFY queryChanged)
    // The shown search's keyword; "" when none is shown.
    Q_PROPERTY(QString keyword READ keyword NOTIFY keywordChanged)
    Q_PROPERTY(int sortIndex READ sortIndex NOTIFY sortChanged)
    Q_PROPERTY(QString sortLabel READ sortLabel NOTIFY sortChanged)
    Q_PROPERTY(QStringList sortLabels READ sortLabels CONSTANT)
    Q_PROPERTY(QStringList recentKeywords READ recentKeywords NOTIFY recentKeywordsChanged)
    Q_PROPERTY(QStringList suggestions READ suggestions NOTIFY suggestionsChanged)
    Q_PROPERTY(
        bool isLoadingSuggestions READ isLoadingSuggestions NOTIFY isLoadingSuggestionsChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(bool showingSuggestions READ showingSuggestions NOTIFY showingSuggestionsChanged)
    Q_PROPERTY(bool showingHistory READ showingHistory NOTIFY showingHistoryChanged)
    Q_PROPERTY(bool showingResults READ showingResults NOTIFY showingResultsChanged)
    // "idle" (no search shown), "loading", "error", "empty" or "results".
    Q_PROPERTY(QString resultSection READ resultSection NOTIFY resultSectionChanged)
    // "loadingMore", "retry", "more" (an empty row) or "end".
    Q_PROPERTY(QString footer READ footer NOTIFY footerChanged)
    Q_PROPERTY(varnette::app::SearchResultsModel* results READ results CONSTANT)

public:
    explicit SearchPageBridge(QObject* parent = nullptr);
    ~SearchPageBridge() override;

    bool narrow() const { return m_narrow; }
    void setNarrow(bool narrow);
    qreal windowWidth() const { return m_windowWidth; }
    void setWindowWidth(qreal width);
    // The order menu's rows (value, label, icon, selected) and the row menu's.
    Q_INVOKABLE QVariantList sortMenuItems() const;
    Q_INVOKABLE static QVariantList queueMenuItems();
    QString query() const { return m_state.query; }
    QString keyword() const { return m_state.submittedQuery.value_or(QString()); }
    int sortIndex() const { return m_state.sortIndex(); }
    QString sortLabel() const { return m_state.sortLabel(); }
    static QStringList sortLabels();
    QStringList recentKeywords() const { return m_state.recentKeywords; }
    QStringList suggestions() const { return m_state.suggestions; }
    bool isLoadingSuggestions() const { return m_state.isLoadingSuggestions; }
    QString errorMessage() const { return m_state.errorMessage.value_or(QString()); }
    bool showingSuggestions() const;
    bool showingHistory() const;
    bool showingResults() const;
    QString resultSection() const;
    QString footer() const;
    SearchResultsModel* results() { return &m_results; }

    Q_INVOKABLE void updateQuery(const QString& text);
    Q_INVOKABLE void clearQuery();
    // Searches the keyword, or the typed query for undefined or null; scrollToTop follows.
    Q_INVOKABLE void submit(const QVariant& keyword = {});
    Q_INVOKABLE void changeSort(int index);
    Q_INVOKABLE void loadNextPage();
    Q_INVOKABLE void clearHistory();
    // Actions on a row of `results`.
    Q_INVOKABLE void playAt(int row);
    Q_INVOKABLE void playNextAt(int row);
    Q_INVOKABLE void enqueueAt(int row);
    Q_INVOKABLE void toggleLikeAt(int row);

    // The same calls for a caller that waits for them.
    QCoro::Task<void> submitSearch(std::optional<QString> keyword);
    QCoro::Task<void> changeSortTo(int index);
    QCoro::Task<void> play(SearchResultItem item);
    QCoro::Task<void> playNext(SearchResultItem item) { return queue(std::move(item), true); }
    QCoro::Task<void> enqueue(SearchResultItem item) { return queue(std::move(item), false); }
    // Plays the hit's first page next (`next`) or appends it to the queue.
    QCoro::Task<void> queue(SearchResultItem item, bool next);
    QCoro::Task<void> toggleLike(SearchResultItem item);

Q_SIGNALS:
    void narrowChanged();
    void queryChanged();
    void keywordChanged();
    void sortChanged();
    void recentKeywordsChanged();
    void suggestionsChanged();
    void isLoadingSuggestionsChanged();
    void errorMessageChanged();
    void showingSuggestionsChanged();
    void showingHistoryChanged();
    void showingResultsChanged();
    void resultSectionChanged();
    void footerChanged();
    // A submit or an order change is done while the page still shows: back to the top.
    void scrollToTop();

private:
    void attached(state::ProviderContainer& container) override;
    struct Shown {
        bool showingSuggestions = false;
        bool showingHistory = false;
        bool showingResults = false;
        QString resultSection;
        QString footer;
    };
    Shown shown() const;
    void take(const SearchState& next);
    // Runs a row action; a toast is shown only while this page (and so the row) still shows.
    void run(QCoro::Task<void> task, const char* what);

    state::Followed<SearchPageController> m_search;
    state::Followed<FavoritesController> m_favorites;
    SearchState m_state;
    bool m_narrow = false;
    qreal m_windowWidth = 0;
    SearchResultsModel m_results;
};

} // namespace varnette::app
