/*
 * Feeds the profile screen and the sidebar from the session and favorites providers, and runs the
 * account and collection actions. Each new provider value is turned into members that the getters
 * read, followed by a change signal. The actions are spawned as tasks that need a container, call
 * a controller and report the outcome as a toast. Each task guards the bridge across its await, so
 * it stays silent once the bridge is gone.
 */
#include "app/feature/profile/ui/profile_bridge.h"

#include "app/common/components/menu_row.h"
#include "app/common/toast_util.h"
#include "app/core/bili/bili_session_controller.h"
#include "app/feature/auth/logic/bili_auth_controller.h"
#include "app/feature/favorites/logic/favorites_controller.h"
#include "app/router/favorite_collection_location.h"
#include "platform/async/spawn.h"
#include "platform/state/provider_container.h"

#include <QPointer>
#include <exception>

namespace varnette::app {

namespace {

const QString kEmptyNameToast = QStringLiteral("歌单名称不能为空");
const QString kDuplicateNameToast = QStringLiteral("歌单名称已存在");

} // namespace

ProfileBridge::ProfileBridge(QObject* parent)
    : ScreenBridge(QStringLiteral("ProfileBridge"), QStringLiteral("the profile"), parent) {
    // Starts as the signed-out view, so there is text before any session arrives; a first session
    // that is also signed out compares equal and signals nothing.
    m_account = profileAccountView(std::nullopt);
}

ProfileBridge::~ProfileBridge() = default;

void ProfileBridge::attached(state::ProviderContainer& container) {
    m_session.follow(
        container, biliSessionControllerProvider,
        [this](const auto&, const std::optional<BiliSession>& next) { takeSession(next); });
    m_favorites.follow(
        container, favoritesControllerProvider,
        [this](const auto&, const FavoritesState& next) { takeFavorites(next); }, false);
}

void ProfileBridge::takeSession(const std::optional<BiliSession>& session) {
    const ProfileAccountView next = profileAccountView(session);
    // The views are compared, not the sessions: a change in a session field that the view doesn't
    // carry emits nothing.
    if (next == m_account) {
        return;
    }
    m_account = next;
    Q_EMIT accountChanged();
}

void ProfileBridge::takeFavorites(const FavoritesState& state) {
    // Looked up by its fixed id and kept apart from the rows, which leave system collections out.
    m_likedCount = static_cast<int>(
        state.itemCountForCollection(QString::fromLatin1(FavoriteCollection::kLikedId)));
    QVariantList collections;
    for (const FavoriteCollection& collection : state.collections) {
        if (collection.isSystem) {
            continue;
        }
        const qsizetype count = state.itemCountForCollection(collection.id);
        // May be null, as when there is no latest entry to take a cover from; the row then gets an
        // empty cover URL.
        const FavoriteEntry* latest = state.latestItemInCollection(collection.id);
        collections.append(QVariant::fromValue(
            ProfileCollectionRow{.id = collection.id,
                                 .name = collection.name,
                                 .count = static_cast<int>(count),
                                 .countText = QString::number(count) + QStringLiteral(" 首"),
                                 .sidebarLabel = sidebarEntryLabel(collection.name, count, false),
                                 .coverUrl = latest ? latest->coverUrl() : QString(),
                                 .location = favoriteCollectionLocation(collection.id)}));
    }
    // The rows are rebuilt whole and announced on every favorites change, without the comparison
    // takeSession makes. The signal also follows the new liked count set above.
    m_collections = collections;
    Q_EMIT collectionsChanged();
}

QString ProfileBridge::likedLabel() const {
    // The count is forced, so an empty liked list reads "喜欢 · 0".
    return sidebarEntryLabel(QStringLiteral("喜欢"), m_likedCount, true);
}

QVariantList ProfileBridge::shownCollections() const {
    // With kCollapsedCount rows or fewer, folding would hide nothing, so the full list is returned
    // whatever m_expanded says.
    if (m_expanded || m_collections.size() <= kCollapsedCount) {
        return m_collections;
    }
    return m_collections.mid(0, kCollapsedCount);
}

QString ProfileBridge::expandLabel() const {
    // An empty label means there is nothing to fold or unfold.
    if (m_collections.size() <= kCollapsedCount) {
        return {};
    }
    return m_expanded ? QStringLiteral("收起歌单") : QStringLiteral("展开全部歌单");
}

void ProfileBridge::toggleExpanded() {
    m_expanded = !m_expanded;
    // The rows are unchanged, but the shown slice and the label depend on the flag, so the same
    // signal has to be sent.
    Q_EMIT collectionsChanged();
}

void ProfileBridge::setCurrentLocation(const QString& location) {
    // Compared with the query included: going from "/home?a=1" to "/home?a=2" passes this check
    // and emits, though the selection comes out the same.
    if (location == m_location) {
        return;
    }
    m_location = location;
    m_selection = sidebarSelection(location);
    Q_EMIT selectionChanged();
}

// Searches all the rows, not just the shown ones, so a folded collection is found too. System
// collections are not, because takeFavorites leaves them out.
std::optional<QString> ProfileBridge::collectionName(const QString& collectionId) const {
    for (const QVariant& collection : m_collections) {
        const auto row = collection.value<ProfileCollectionRow>();
        if (row.id == collectionId) {
            return row.name;
        }
    }
    return std::nullopt;
}

QVariantList ProfileBridge::collectionMenuItems() {
    return menuItems({{.value = QStringLiteral("delete"),
                       .label = QStringLiteral("删除"),
                       .icon = QStringLiteral("delete_outline"),
                       .selected = false},
                      {.value = QStringLiteral("rename"),
                       .label = QStringLiteral("重命名"),
                       .icon = {},
                       .selected = false}});
}

void ProfileBridge::createCollection(const QString& name) {
    async::spawn(createCollectionTask(name), QStringLiteral("Profile.createCollection"));
}

void ProfileBridge::renameCollection(const QString& collectionId, const QString& name) {
    async::spawn(renameCollectionTask(collectionId, name),
                 QStringLiteral("Profile.renameCollection"));
}

void ProfileBridge::deleteCollection(const QString& collectionId) {
    async::spawn(deleteCollectionTask(collectionId), QStringLiteral("Profile.deleteCollection"));
}

void ProfileBridge::logout() {
    async::spawn(logoutTask(), QStringLiteral("Profile.logout"));
}

QCoro::Task<void> ProfileBridge::createCollectionTask(QString name) {
    // Trimming serves the test only; the controller is given the name as typed, unlike in
    // renameCollectionTask.
    if (name.trimmed().isEmpty()) {
        ToastUtil::show(kEmptyNameToast);
        co_return;
    }
    if (!container()) {
        co_return;
    }
    const QPointer<ProfileBridge> self(this);
    state::ProviderContainer& container = *this->container();
    FavoritesController& favorites = container.read(favoritesControllerProvider);
    // Taken before the await, because the outcome is judged by the count: with 4 collections
    // before, 5 afterwards ends silently and 4 shows the duplicate-name toast.
    const qsizetype before = favorites.state().collections.size();
    co_await favorites.createCollection(name);
    // The guard is tested first, so the favorites are not read again once the bridge is gone.
    if (self && container.read(favoritesControllerProvider).state().collections.size() == before) {
        ToastUtil::show(kDuplicateNameToast);
    }
}

QCoro::Task<void> ProfileBridge::renameCollectionTask(QString collectionId, QString name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        ToastUtil::show(kEmptyNameToast);
        co_return;
    }
    const std::optional<QString> current = collectionName(collectionId);
    // Both names are compared trimmed, so "Jazz " against "Jazz" is no change and ends without a
    // toast. An id that isn't among the rows has no current name, and the rename is still passed
    // to the controller.
    if (!container() || (current && current->trimmed() == trimmed)) {
        co_return;
    }
    const QPointer<ProfileBridge> self(this);
    const bool renamed = co_await container()
                             ->read(favoritesControllerProvider)
                             .renameCollection(collectionId, trimmed);
    if (self) {
        ToastUtil::show(renamed ? QStringLiteral("已重命名歌单") : kDuplicateNameToast);
    }
}

QCoro::Task<void> ProfileBridge::deleteCollectionTask(QString collectionId) {
    if (!container()) {
        co_return;
    }
    const QPointer<ProfileBridge> self(this);
    const bool deleted =
        co_await container()->read(favoritesControllerProvider).deleteCollection(collectionId);
    // The deletion has already been carried out or refused here; a bridge that is gone only means
    // that no toast tells of it.
    if (self) {
        ToastUtil::show(deleted ? QStringLiteral("已删除歌单") : QStringLiteral("删除失败"));
    }
}

QCoro::Task<void> ProfileBridge::logoutTask() {
    if (!container()) {
        co_return;
    }
    const QPointer<ProfileBridge> self(this);
    // Held for the sign-out only; nothing else of this screen follows the QR login.
    const state::Subscription holdAuth = container()->watch(biliAuthControllerProvider);
    // holdAuth is a local of the coroutine, so it lives in the frame through this await and is
    // released when the task ends.
    const LogoutResult result = co_await container()->read(biliAuthControllerProvider).logout();
    if (self) {
        ToastUtil::show(logoutToastText(result.success, result.message));
        // Checked whatever the success flag says, so a sign-out that succeeded can still be
        // followed by this second toast.
        if (result.storeFailure) {
            ToastUtil::show(logoutStoreFailureToastText(*result.storeFailure));
        }
    }
}

} // namespace varnette::app
