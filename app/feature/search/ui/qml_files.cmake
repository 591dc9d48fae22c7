# The search page's QML files (paths relative to app/); the page itself is a route's.
qt_target_qml_sources(App QML_FILES
    feature/search/ui/BusyRing.qml
    feature/search/ui/HighlightText.qml
    feature/search/ui/SearchHistoryBlock.qml
    feature/search/ui/SearchResultFooter.qml
    feature/search/ui/SearchResultRow.qml
    feature/search/ui/SearchStateView.qml)
