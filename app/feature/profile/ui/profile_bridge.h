#pragma once

#include "app/common/screen_bridge.h"
#include "app/core/bili/bili_session.h"
#include "app/feature/favorites/domain/favorites_state.h"
#include "app/feature/profile/logic/profile_rules.h"
#include "app/feature/profile/ui/profile_collection_row.h"
#include "platform/state/followed.h"

#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>
#include <qcoro/qcorotask.h>

namespace varnette::app {

class FavoritesController;

class BiliSessionController;

// The account and the own collections as the profile page and the desktop sidebar show them,
// the element `ProfileBridge`. It follows the session and the favourites while it lives;
// collections change only through the favourites controller and the sign-out goes through the
// sign-in controller. Every text and toast is decided here; QML draws and asks.
class ProfileBridge : public ScreenBridge {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY accountChanged)
    Q_PROPERTY(QString accountName READ accountName NOTIFY accountChanged)
    Q_PROPERTY(QString accountDetail READ accountDetail NOTIFY accountChanged)
    Q_PROPERTY(QString sidebarAccountName READ sidebarAccountName NOTIFY accountChanged)
    Q_PROPERTY(QString faceUrl READ faceUrl NOTIFY accountChanged)
    Q_PROPERTY(int likedCount READ likedCount NOTIFY collectionsChanged)
    Q_PROPERTY(QString likedLabel READ likedLabel NOTIFY collectionsChanged)
    Q_PROPERTY(int ownCount READ ownCount NOTIFY collectionsChanged)
    // Every own collection, as ProfileCollectionRow values.
    Q_PROPERTY(QVariantList collections READ collections NOTIFY collectionsChanged)
    // The profile page's list: the first five unless expanded.
    Q_PROPERTY(QVariantList shownCollections READ shownCollections NOTIFY collectionsChanged)
    Q_PROPERTY(bool expanded READ expanded NOTIFY collectionsChanged)
    // "" without an expand button, else "展开全部歌单" or "收起歌单".
    Q_PROPERTY(QString expandLabel READ expandLabel NOTIFY collectionsChanged)
    // The sidebar's location (a path, a query ignored) and what it marks.
    Q_PROPERTY(QString currentLocation READ currentLocation WRITE setCurrentLocation NOTIFY
                   selectionChanged)
    Q_PROPERTY(bool homeSelected READ homeSelected NOTIFY selectionChanged)
    Q_PROPERTY(bool searchSelected READ searchSelected NOTIFY selectionChanged)
    Q_PROPERTY(bool likedSelected READ likedSelected NOTIFY selectionChanged)
    Q_PROPERTY(
        QString selectedCollectionLocation READ selectedCollectionLocation NOTIFY selectionChanged)
    Q_PROPERTY(bool settingsSelected READ settingsSelected NOTIFY selectionChanged)
    Q_PROPERTY(bool themeSelected READ themeSelected NOTIFY selectionChanged)

public:
    static constexpr int kCollapsedCount = 5;

    explicit ProfileBridge(QObject* parent = nullptr);
    ~ProfileBridge() override;

    bool signedIn() const { return m_account.signedIn; }
    QString accountName() const { return m_account.name; }
    QString accountDetail() const { return m_account.detail; }
    QString sidebarAccountName() const { return m_account.sidebarName; }
    QString faceUrl() const { return m_account.faceUrl; }
    int likedCount() const { return m_likedCount; }
    QString likedLabel() const;
    int ownCount() const { return static_cast<int>(m_collections.size()); }
    QVariantList collections() const { return m_collections; }
    QVariantList shownCollections() const;
    bool expanded() const { return m_expanded; }
    QString expandLabel() const;
    QString currentLocation() const { return m_location; }
    void setCurrentLocation(const QString& location);
    bool homeSelected() const { return m_selection.home; }
    bool searchSelected() const { return m_selection.search; }
    bool likedSelected() const { return m_selection.liked; }
    QString selectedCollectionLocation() const { return m_selection.collectionLocation; }
    bool settingsSelected() const { return m_selection.settings; }
    bool themeSelected() const { return m_selection.theme; }

    Q_INVOKABLE void toggleExpanded();
    // The name dialogs' answers; the checks and toasts are here.
    Q_INVOKABLE void createCollection(const QString& name);
    Q_INVOKABLE void renameCollection(const QString& collectionId, const QString& name);
    Q_INVOKABLE void deleteCollection(const QString& collectionId);
    // The confirmed sign-out: always ends signed out locally, then toasts by the result.
    Q_INVOKABLE void logout();
    // The collection context menu's rows: "删除" with its icon, then "重命名" without one.
    Q_INVOKABLE static QVariantList collectionMenuItems();

    QCoro::Task<void> createCollectionTask(QString name);
    QCoro::Task<void> renameCollectionTask(QString collectionId, QString name);
    QCoro::Task<void> deleteCollectionTask(QString collectionId);
    QCoro::Task<void> logoutTask();

Q_SIGNALS:
    void accountChanged();
    void collectionsChanged();
    void selectionChanged();

private:
    void attached(state::ProviderContainer& container) override;
    void takeSession(const std::optional<BiliSession>& session);
    void takeFavorites(const FavoritesState& state);
    std::optional<QString> collectionName(const QString& collectionId) const;

    state::Followed<BiliSessionController> m_session;
    state::Followed<FavoritesController> m_favorites;
    ProfileAccountView m_account;
    int m_likedCount = 0;
    QVariantList m_collections;
    bool m_expanded = false;
    QString m_location;
    SidebarSelection m_selection;
};

} // namespace varnette::app
