#pragma once

#include "app/feature/search/domain/search_result_item.h"

#include <QAbstractListModel>
#include <QList>
#include <functional>
#include <optional>

namespace varnette::app {

// The loaded hits of the shown search as a list view shows them. A page that extends the
// list arrives as inserted rows, so the view keeps its scroll position and its delegates;
// only a new search (the list no longer starts with the rows shown) resets it.
class SearchResultsModel : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role {
        AidRole = Qt::UserRole + 1,
        BvidRole,
        TitleRole,
        AuthorRole,
        CoverUrlRole,
        DurationTextRole,
        PlayCountTextRole,
        DanmakuCountTextRole,
        PublishTimeTextRole,
        TypeNameRole,
        IsLikedRole,
    };
    Q_ENUM(Role)

    // Whether a hit's first page is liked, asked for each row's heart.
    using LikedTest = std::function<bool(const SearchResultItem&)>;

    explicit SearchResultsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void update(const QList<SearchResultItem>& results);
    void setLikedTest(LikedTest test);
    // The liked collection changed: every heart is asked again.
    void refreshLiked();

    std::optional<SearchResultItem> itemAt(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    QList<SearchResultItem> m_items;
    LikedTest m_likedTest;
};

} // namespace varnette::app
