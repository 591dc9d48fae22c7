#pragma once

#include "app/common/paged_list_model.h"
#include "app/feature/search/domain/search_result_item.h"

#include <QList>
#include <functional>
#include <optional>

namespace varnette::app {

// The loaded hits of the shown search as a list view shows them; a further page arrives as
// inserted rows, a new search resets them.
class SearchResultsModel : public PagedListModel {
    Q_OBJECT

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

private:
    QList<SearchResultItem> m_items;
    LikedTest m_likedTest;
};

} // namespace varnette::app
