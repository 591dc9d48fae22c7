# Data transfer: the bundle file, export, import preview and merge, the WebDAV backups and the
# address field's text rules.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/domain/app_import_preview.cpp ${CMAKE_CURRENT_LIST_DIR}/domain/app_import_preview.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/app_transfer_bundle.cpp ${CMAKE_CURRENT_LIST_DIR}/domain/app_transfer_bundle.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/app_transfer_exception.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/cache_selection.cpp ${CMAKE_CURRENT_LIST_DIR}/domain/cache_selection.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/hotkey_recording.cpp ${CMAKE_CURRENT_LIST_DIR}/domain/hotkey_recording.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/url_text_input.cpp ${CMAKE_CURRENT_LIST_DIR}/domain/url_text_input.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/webdav_config.h
    ${CMAKE_CURRENT_LIST_DIR}/data/app_transfer_repository.cpp ${CMAKE_CURRENT_LIST_DIR}/data/app_transfer_repository.h
    ${CMAKE_CURRENT_LIST_DIR}/data/transfer_file_reader.cpp ${CMAKE_CURRENT_LIST_DIR}/data/transfer_file_reader.h
    ${CMAKE_CURRENT_LIST_DIR}/data/transfer_merge.cpp ${CMAKE_CURRENT_LIST_DIR}/data/transfer_merge.h
    ${CMAKE_CURRENT_LIST_DIR}/data/webdav_repository.cpp ${CMAKE_CURRENT_LIST_DIR}/data/webdav_repository.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/app_transfer_controller.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/backup_file_name.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/backup_file_name.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/import_then_reload.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/import_then_reload.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/webdav_logic.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/webdav_logic.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/update_check.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/update_check.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/update_version.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/update_version.h)
# The data transfer page as QML sees it.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ui/app_transfer_page_bridge.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/app_transfer_page_bridge.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/app_transfer_rows.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/setting_pages_bridge.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/setting_pages_bridge.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/setting_page_rows.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/hotkey_page_bridge.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/hotkey_page_bridge.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/hotkey_row.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/update_prompt_bridge.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/update_prompt_bridge.h)
# The QML type registrations include the headers by their bare names.
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ui)
target_link_libraries(App PRIVATE varnette_webdav)
# The About page's application image, drawn from assets/icons/icon3.svg (rendered once with
# rsvg-convert; the PNG is what the page shows).
qt_add_resources(App setting_assets
    PREFIX /Varnette
    BASE ${CMAKE_CURRENT_LIST_DIR}
    FILES ${CMAKE_CURRENT_LIST_DIR}/assets/icons/icon3.png)
