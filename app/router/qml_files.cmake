# QML files of the routes: the shell and the pages (paths relative to app/).
