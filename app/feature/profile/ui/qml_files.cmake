# The profile page's parts and the desktop profile sidebar (paths relative to app/); the page
# itself is a route's.
qt_target_qml_sources(App QML_FILES
    feature/profile/ui/AccountButton.qml
    feature/profile/ui/AccountDialog.qml
    feature/profile/ui/CollectionCover.qml
    feature/profile/ui/CollectionMenuPanel.qml
    feature/profile/ui/DesktopProfileSidebar.qml
    feature/profile/ui/ProfileDialogs.qml
    feature/profile/ui/SidebarListItem.qml
    feature/profile/ui/UserCard.qml)
