# Tests of video search: the site client, the keyword history and the search controller.
varnette_add_gtest(NAME test_search BUNDLE test_app_unit
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/search_site_fixture.h
        ${CMAKE_CURRENT_LIST_DIR}/bili_search_repository_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/search_history_store_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/search_page_controller_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/highlight_runs_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/search_page_bridge_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/desktop_top_bar_bridge_test.cpp
    LIBS App varnette_fake_http_server varnette_secret_log_guard)
