# Tests of the account: the passport client, the sign-in controller, the QR image, and the
# profile page's and sidebar's bridge over a real favourites store.
varnette_add_gtest(NAME test_account
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/auth_site_fixture.h
        ${CMAKE_CURRENT_LIST_DIR}/bili_auth_repository_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/bili_auth_controller_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/qr_code_image_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/auth_page_bridge_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/../profile/profile_bridge_test.cpp
    LIBS App varnette_fake_http_server varnette_secret_log_guard)
