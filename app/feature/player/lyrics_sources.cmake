# The lyrics of the playing item: its state, the lyrics cache, the lookup and the controller.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/domain/player_lyrics_state.cpp ${CMAKE_CURRENT_LIST_DIR}/domain/player_lyrics_state.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/player_lyrics_cache_entry.cpp ${CMAKE_CURRENT_LIST_DIR}/domain/player_lyrics_cache_entry.h
    ${CMAKE_CURRENT_LIST_DIR}/data/player_lyrics_cache_repository.cpp ${CMAKE_CURRENT_LIST_DIR}/data/player_lyrics_cache_repository.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/player_lyrics_lookup.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/player_lyrics_lookup.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/player_lyrics_controller.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/player_lyrics_controller.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/player_lyrics_controller_provider.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/player_lyrics_controller_provider.h)
