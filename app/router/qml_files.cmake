# QML files of the routes: the route view, the shell, the error page and the pages that the
# route table builds (paths relative to app/).
qt_target_qml_sources(App QML_FILES
    router/AppRouterView.qml
    router/AppShell.qml
    router/DesktopShellScaffold.qml
    router/MobileShellScaffold.qml
    router/ScaffoldWithNavBar.qml
    router/PlaceholderPage.qml
    router/RouteErrorPage.qml
    feature/auth/ui/AuthPage.qml
    feature/comment/ui/CommentPage.qml
    feature/favorites/ui/DesktopFavoriteCollectionPage.qml
    feature/home/ui/HomePage.qml
    feature/player/ui/DesktopPlayerPage.qml
    feature/player/ui/PlayerPage.qml
    feature/profile/ui/ProfilePage.qml
    feature/search/ui/SearchPage.qml
    feature/setting/ui/AboutSettingsPage.qml
    feature/setting/ui/AppTransferPage.qml
    feature/setting/ui/CacheSettingsPage.qml
    feature/setting/ui/HotkeySettingsPage.qml
    feature/setting/ui/PlayerSettingsPage.qml
    feature/setting/ui/SettingPage.qml
    feature/setting/ui/ThemeSettingsPage.qml)
