# The player controller: queue, loads, transport, engine events, snapshot and lifecycle, over
# the engine and the playback loader.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/logic/player_controller.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/player_fresh_entry.h ${CMAKE_CURRENT_LIST_DIR}/logic/player_controller.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/player_controller_backend.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/player_controller_lifecycle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/logic/player_controller_saving.cpp
    ${CMAKE_CURRENT_LIST_DIR}/logic/player_controller_media_session.cpp
    ${CMAKE_CURRENT_LIST_DIR}/logic/player_controller_provider.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/player_controller_provider.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/player_controller_transport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/logic/player_online_audience_controller.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/player_online_audience_controller.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/player_online_audience_provider.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/player_progress.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/player_progress.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/player_progress_provider.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/player_cover_color_controller.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/player_cover_color_controller.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/player_cover_color_provider.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/player_page_initial_item.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/player_page_initial_item.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/player_quit_shutdown.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/player_quit_shutdown.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/player_engine_backend.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/player_engine_backend.h)

# What the player screens share: the player as QML sees it (the bridge and the queue model),
# the play helpers of the list screens and the short texts.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ui/player_bridge.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/player_bridge.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/player_display_format.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/player_display_format.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/player_queue_model.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/player_queue_model.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/player_util.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/player_util.h)
# The QML type registrations include the bridge's header by its bare name.
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ui)
