# Recent playback as the player records it, over a temporary box store.
varnette_add_gtest(NAME test_recent_playback BUNDLE test_app_unit
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/logic/recent_playback_controller_test.cpp
    LIBS App)
