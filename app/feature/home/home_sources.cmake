# The home page's music ranking: the site client, the record and the controller.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/data/varnette_ranking_exception.h
    ${CMAKE_CURRENT_LIST_DIR}/data/varnette_ranking_repository.cpp ${CMAKE_CURRENT_LIST_DIR}/data/varnette_ranking_repository.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/music_ranking_item.cpp ${CMAKE_CURRENT_LIST_DIR}/domain/music_ranking_item.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/music_ranking_controller.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/music_ranking_controller.h)
# The home page's ranking section as QML sees it: its bridge and the pager's layout.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ui/music_ranking_bridge.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/music_ranking_bridge.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/music_ranking_pages.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/music_ranking_pages.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/music_ranking_tile.h)
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ui)
