# Tests of the player's sound and media session: media items, the handler, the audio engine
# over the real libmpv, and MPRIS against playerctl on the session bus.
varnette_add_gtest(NAME test_player_media_session BUNDLE test_app_unit
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/audio/app_audio_handler_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/audio/fake_media_session.h
        ${CMAKE_CURRENT_LIST_DIR}/audio/mpris_metadata_test.cpp
        ${CMAKE_CURRENT_LIST_DIR}/audio/player_media_item_test.cpp
    LIBS App varnette_host_media_session)

varnette_add_gtest(NAME test_player_audio_engine BUNDLE test_app_audio
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/audio/player_audio_engine_test.cpp
    LIBS App varnette_fake_http_server varnette_test_audio_fixtures
    LABEL integration
    ENVIRONMENT VARNETTE_AUDIO_OUTPUT=null)

varnette_add_gtest(NAME test_player_mpris
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/audio/fake_media_session.h
        ${CMAKE_CURRENT_LIST_DIR}/audio/mpris_bus_recorder.h
        ${CMAKE_CURRENT_LIST_DIR}/audio/mpris_session_test.cpp
    LIBS App varnette_host_media_session Qt6::DBus
    LABEL integration)
# Every case takes the one MPRIS bus name, so they must not run at the same time; the lock is
# set once discovery has listed the cases.
set(mpris_lock_script "${CMAKE_CURRENT_BINARY_DIR}/test_player_mpris_lock.cmake")
file(WRITE "${mpris_lock_script}"
    "if(DEFINED test_player_mpris_TESTS)\n"
    "  set_tests_properties(\${test_player_mpris_TESTS} PROPERTIES RESOURCE_LOCK mpris_bus_name)\n"
    "endif()\n")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${mpris_lock_script}")

varnette_add_gtest(NAME test_player_mpris_no_bus
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/audio/mpris_no_bus_test.cpp
    LIBS App varnette_host_media_session
    ENVIRONMENT DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/varnette-test-bus)

# The playback loader against the fake site and stream host, with the real audio cache (its
# index through the host's SQLite plug-in) and the real engine.
varnette_add_gtest(NAME test_player_playback_loader BUNDLE test_app_audio
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/audio/player_playback_loader_test.cpp
    LIBS App varnette_host_sqlite varnette_fake_http_server varnette_test_audio_fixtures
         varnette_secret_log_guard
    LABEL integration
    ENVIRONMENT VARNETTE_AUDIO_OUTPUT=null)
