# The home page: the ranking (site client, filter, controller) against the loopback fake site,
# and the page's bridges over a temporary store and a fake player.
varnette_add_gtest(NAME test_home BUNDLE test_app_unit
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/home_site_fixture.h
        ${CMAKE_CURRENT_LIST_DIR}/music_ranking_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/home_page_bridges_test.cpp
    LIBS App varnette_fake_http_server varnette_secret_log_guard)
