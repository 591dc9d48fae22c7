/*
 * Decides the texts of the account card, the sign-out toasts and the sidebar, and which sidebar
 * entries a location marks. Each function works from its arguments alone; sidebarSelection strips
 * the query through locationPath before it compares routes.
 */
#include "app/feature/profile/logic/profile_rules.h"

namespace varnette::app {

ProfileAccountView profileAccountView(const std::optional<BiliSession>& session) {
    ProfileAccountView view;
    // No session and a session that isn't logged in both count as signed out. Past the early
    // return the session has a value, which the dereferences below rely on.
    view.signedIn = session && session->isLoggedIn();
    if (!view.signedIn) {
        view.name = QStringLiteral("点击登录");
        view.detail = QStringLiteral("扫码同步 B 站账号信息");
        view.sidebarName = QStringLiteral("点击登录");
        return view;
    }
    const QString uname = session->uname.value_or(QString());
    view.name = uname.isEmpty() ? QStringLiteral("已登录 B 站账号") : uname;
    view.sidebarName = uname.isEmpty() ? QStringLiteral("已登录") : uname;
    view.detail = QStringLiteral("mid: ") +
                  (session->mid ? QString::number(*session->mid) : QStringLiteral("-"));
    view.faceUrl = session->face.value_or(QString());
    return view;
}

QString logoutToastText(bool success, const std::optional<QString>& message) {
    if (success) {
        return QStringLiteral("已退出登录");
    }
    // The message only picks between the two texts; its own wording is not shown.
    return message && !message->isEmpty() ? QStringLiteral("服务端退出失败，已清除本地登录状态")
                                          : QStringLiteral("已清除本地登录状态");
}

QString logoutStoreFailureToastText(const QString& reason) {
    return QStringLiteral("已保存的登录凭据删除失败，下次启动时将再次删除：") + reason;
}

QString sidebarEntryLabel(const QString& name, qsizetype count, bool countAlwaysShown) {
    // With a count of 0, "Jazz" stays "Jazz", or becomes "Jazz · 0" when the count is always
    // shown.
    if (countAlwaysShown || count > 0) {
        return name + QStringLiteral(" · ") + QString::number(count);
    }
    return name;
}

QString locationPath(const QString& location) {
    const qsizetype query = location.indexOf(QLatin1Char('?'));
    return query < 0 ? location : location.left(query);
}

SidebarSelection sidebarSelection(const QString& location) {
    const QString path = locationPath(location);
    SidebarSelection selection;
    selection.home = path == QLatin1String("/home");
    selection.search = path == QLatin1String("/search");
    selection.liked = path == QLatin1String("/profile/favorites/liked");
    // sizeof counts the terminating zero, hence the minus 1. The bare prefix with nothing after it
    // marks no collection, and the liked page, which shares the prefix, marks only its own entry.
    if (!selection.liked && path.startsWith(QLatin1String("/profile/favorites/")) &&
        path.size() > qsizetype(sizeof("/profile/favorites/") - 1)) {
        selection.collectionLocation = path;
    }
    selection.settings = path.startsWith(QLatin1String("/settings"));
    // A theme location also matches the settings prefix, so both flags are set.
    selection.theme = path.startsWith(QLatin1String("/settings/theme"));
    return selection;
}

} // namespace varnette::app
