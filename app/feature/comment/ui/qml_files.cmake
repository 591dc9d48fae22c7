# The comment section's QML files (paths relative to app/); the page itself is a route's.
qt_target_qml_sources(App QML_FILES
    feature/comment/ui/CommentCard.qml
    feature/comment/ui/CommentReplyContent.qml
    feature/comment/ui/CommentReplySheet.qml
    feature/comment/ui/CommentSectionTitle.qml
    feature/comment/ui/CommentView.qml
    feature/comment/ui/DesktopCommentsPanel.qml)
