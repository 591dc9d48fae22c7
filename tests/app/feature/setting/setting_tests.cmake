# Data transfer: reading and cleaning a transfer file, export and import over a real store,
# the address field's text rules.
varnette_add_gtest(NAME test_app_transfer
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/transfer_fixture.h
        ${CMAKE_CURRENT_LIST_DIR}/transfer_json_support.h
        ${CMAKE_CURRENT_LIST_DIR}/transfer_file_reader_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/app_transfer_repository_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/app_transfer_page_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/transfer_merge_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/url_text_input_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/update_check_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/update_prompt_bridge_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/cache_selection_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/hotkey_page_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/setting_pages_test.cpp
        ${PROJECT_SOURCE_DIR}/tests/app/feature/desktop/fake_global_hot_keys.h
    LIBS App varnette_fake_http_server
    # The golden file's local dates are written in the machine's zone.
    ENVIRONMENT TZ=UTC)
target_compile_definitions(test_app_transfer PRIVATE
    VARNETTE_SETTING_TEST_DIR="${CMAKE_CURRENT_LIST_DIR}")

# The WebDAV backups against real servers on loopback: Apache's mod_dav with Basic
# authentication and rclone, each started by its fixture in a private folder.
foreach(server apache rclone)
    set(state ${CMAKE_CURRENT_BINARY_DIR}/webdav_${server})
    add_test(NAME webdav_${server}_start
        COMMAND ${PROJECT_SOURCE_DIR}/tests/support/webdav_fixture.sh start ${server} ${state})
    add_test(NAME webdav_${server}_stop
        COMMAND ${PROJECT_SOURCE_DIR}/tests/support/webdav_fixture.sh stop ${server} ${state})
    set_tests_properties(webdav_${server}_start PROPERTIES FIXTURES_SETUP webdav_${server}
        LABELS integration)
    set_tests_properties(webdav_${server}_stop PROPERTIES FIXTURES_CLEANUP webdav_${server}
        LABELS integration)
endforeach()
varnette_add_gtest(NAME test_webdav_backup
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/transfer_fixture.h
        ${CMAKE_CURRENT_LIST_DIR}/webdav_backup_test.cpp
    LIBS App varnette_secret_log_guard
    LABEL integration
    ENVIRONMENT
        VARNETTE_TEST_WEBDAV_APACHE=${CMAKE_CURRENT_BINARY_DIR}/webdav_apache
        VARNETTE_TEST_WEBDAV_RCLONE=${CMAKE_CURRENT_BINARY_DIR}/webdav_rclone
    FIXTURES webdav_apache webdav_rclone)
# The cases share the servers' backup folder, which each empties first: one at a time.
file(APPEND "${CMAKE_CURRENT_BINARY_DIR}/test_webdav_backup_properties.cmake"
    "if(DEFINED test_webdav_backup_TESTS)\n"
    "  set_tests_properties(\${test_webdav_backup_TESTS} PROPERTIES RESOURCE_LOCK webdav_servers)\n"
    "endif()\n")

# An import killed at random moments by a second process (tests/tools/favorites_import_run).
varnette_add_gtest(NAME test_import_kill
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/import_kill_test.cpp
    LIBS App
    LABEL integration)
add_dependencies(test_import_kill favorites_import_run)
target_compile_definitions(test_import_kill PRIVATE
    FAVORITES_IMPORT_RUN_PATH="$<TARGET_FILE:favorites_import_run>")
# Two dozen runs of a second process: slow under the sanitizers on a loaded machine.
file(APPEND "${CMAKE_CURRENT_BINARY_DIR}/test_import_kill_properties.cmake"
    "if(DEFINED test_import_kill_TESTS)\n"
    "  set_tests_properties(\${test_import_kill_TESTS} PROPERTIES TIMEOUT 300)\n"
    "endif()\n")
