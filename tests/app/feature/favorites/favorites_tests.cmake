# The favourites: JSON forms and queries, the local repository, the controller.
varnette_add_gtest(NAME test_favorites BUNDLE test_app_unit
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/favorites_fixture.h
        ${CMAKE_CURRENT_LIST_DIR}/domain/favorites_records_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/data/favorites_local_repository_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/logic/favorites_controller_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/ui/favorite_collection_page_test.cpp
    LIBS App)
