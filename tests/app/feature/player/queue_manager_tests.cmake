# Tests of the player's queue rules (app/feature/player/logic).
varnette_add_gtest(NAME test_player_queue_manager BUNDLE test_app_unit
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/logic/player_queue_manager_test.cpp
    LIBS App)
