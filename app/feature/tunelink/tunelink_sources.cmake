# Lyrics matching: the hits' records, the repository over the lyrics-service client and the
# title cleaning.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/domain/tunelink_exception.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/tunelink_search_item.cpp ${CMAKE_CURRENT_LIST_DIR}/domain/tunelink_search_item.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/tunelink_server.cpp ${CMAKE_CURRENT_LIST_DIR}/domain/tunelink_server.h
    ${CMAKE_CURRENT_LIST_DIR}/data/tunelink_repository.cpp ${CMAKE_CURRENT_LIST_DIR}/data/tunelink_repository.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/tunelink_logic.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/tunelink_logic.h)
target_link_libraries(App PUBLIC veltrano)
