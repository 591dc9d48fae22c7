#pragma once

#include "app/common/screen_bridge.h"

#include <QString>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace varnette::app {

// What a comment list's state says of its paging.
struct CommentPaging {
    // Nothing of any kind shows: only then do the loading and error sections stand alone.
    bool nothingToShow = true;
    // The paged list holds no row: no footer.
    bool listEmpty = true;
    bool isLoading = false;
    bool isLoadingMore = false;
    bool hasMore = false;
    std::optional<QString> errorMessage{};
    std::optional<QString> loadMoreErrorMessage{};
};

// The paging facts of a comment or reply list's state; `nothingToShow` counts what shows
// besides the list as well.
template <typename ListState>
CommentPaging commentPagingOf(const ListState& state, bool nothingToShow) {
    return {.nothingToShow = nothingToShow,
            .listEmpty = state.items.isEmpty(),
            .isLoading = state.isLoading,
            .isLoadingMore = state.isLoadingMore,
            .hasMore = state.hasMore,
            .errorMessage = state.errorMessage,
            .loadMoreErrorMessage = state.loadMoreErrorMessage};
}

// The paging half of a comment list's bridge, shared by the comment page and the reply sheet:
// the section, the two messages, the footer, and the next page on a scroll near the end.
class CommentPagingBridge : public ScreenBridge {
    Q_OBJECT
    QML_ANONYMOUS
    // "loading", "error" or "content".
    Q_PROPERTY(QString section READ section NOTIFY sectionChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(
        QString loadMoreErrorMessage READ loadMoreErrorMessage NOTIFY loadMoreErrorMessageChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY isLoadingMoreChanged)
    // "" without rows in the list, else "继续上滑加载更多" or the list's end text.
    Q_PROPERTY(QString footerText READ footerText NOTIFY footerTextChanged)

public:
    QString section() const { return m_section; }
    QString errorMessage() const { return m_errorMessage; }
    QString loadMoreErrorMessage() const { return m_loadMoreErrorMessage; }
    bool isLoadingMore() const { return m_isLoadingMore; }
    QString footerText() const { return m_footerText; }

    virtual void loadNextPage() = 0;
    // A scroll change: the next page when `remaining` (the distance to the end) is within the
    // list's load distance; a distance that is no number does nothing.
    Q_INVOKABLE void scrolled(double remaining);

Q_SIGNALS:
    void sectionChanged();
    void errorMessageChanged();
    void loadMoreErrorMessageChanged();
    void isLoadingMoreChanged();
    void footerTextChanged();

protected:
    CommentPagingBridge(QString loggerTag, QString shownAs, QString endText,
                        double loadMoreDistance, QObject* parent);

    // Shows what the list's state says of its paging.
    void showPaging(const CommentPaging& paging);

private:
    QString m_endText;
    double m_loadMoreDistance;
    QString m_section = QStringLiteral("content");
    QString m_errorMessage;
    QString m_loadMoreErrorMessage;
    bool m_isLoadingMore = false;
    QString m_footerText;
};

} // namespace varnette::app
