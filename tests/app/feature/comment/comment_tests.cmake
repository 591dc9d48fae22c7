# Tests of the comment section: the readers, the site client, the two controllers and what the
# comment screens show.
varnette_add_gtest(NAME test_comment
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/comment_site_fixture.h
        ${CMAKE_CURRENT_LIST_DIR}/comment_readers_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/bili_comment_repository_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/comment_controller_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/comment_reply_controller_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/comment_card_data_test.cpp
    LIBS App varnette_fake_http_server varnette_secret_log_guard)
