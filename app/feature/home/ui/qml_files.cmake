# The home page's parts (paths relative to app/); the page itself is a route's.
qt_target_qml_sources(App QML_FILES
    feature/home/ui/MusicRankingSection.qml
    feature/home/ui/MusicRankingTile.qml
    feature/home/ui/MusicRankingPlaceholder.qml
    feature/recent/ui/RecentPlaybackSection.qml)
