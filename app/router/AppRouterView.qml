import QtQuick
import Varnette
import Varnette.Router

// The run's router drawn with the application's pages: one component per route id of the
// table, the error page for a location without a route, and the shell around the tabs.
RouterView {
    id: view

    router: AppRouter.router
    shell: appShell
    errorPage: routeErrorPage
    pages: ({
        auth: authPage,
        desktopPlayer: desktopPlayerPage,
        home: homePage,
        homePlayer: playerPage,
        profile: profilePage,
        favoriteCollection: favoriteCollectionPage,
        profilePlayer: playerPage,
        search: searchPage,
        searchPlayer: playerPage,
        settings: settingPage,
        themeSettings: themeSettingsPage,
        cacheSettings: cacheSettingsPage,
        playerSettings: playerSettingsPage,
        appTransfer: appTransferPage,
        hotkeySettings: hotkeySettingsPage,
        aboutSettings: aboutSettingsPage,
        comments: commentPage
    })

    Component { id: appShell; AppShell {} }
    Component { id: routeErrorPage; RouteErrorPage {} }
    Component { id: authPage; AuthPage {} }
    Component { id: desktopPlayerPage; DesktopPlayerPage {} }
    Component { id: playerPage; PlayerPage {} }
    Component { id: homePage; HomePage {} }
    Component { id: profilePage; ProfilePage {} }
    Component { id: favoriteCollectionPage; DesktopFavoriteCollectionPage {} }
    Component { id: searchPage; SearchPage {} }
    Component { id: settingPage; SettingPage {} }
    Component { id: themeSettingsPage; ThemeSettingsPage {} }
    Component { id: cacheSettingsPage; CacheSettingsPage {} }
    Component { id: playerSettingsPage; PlayerSettingsPage {} }
    Component { id: appTransferPage; AppTransferPage {} }
    Component { id: hotkeySettingsPage; HotkeySettingsPage {} }
    Component { id: aboutSettingsPage; AboutSettingsPage {} }
    Component { id: commentPage; CommentPage {} }
}
