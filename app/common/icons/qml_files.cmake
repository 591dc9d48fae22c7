# QML files of this folder, added to the module Varnette (paths relative to app/).
