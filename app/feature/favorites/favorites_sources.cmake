# The favourites beyond their stored records: JSON forms, the snapshot, the local repository
# and the controller.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/domain/favorite_records_json.cpp
    ${CMAKE_CURRENT_LIST_DIR}/domain/favorites_state.cpp ${CMAKE_CURRENT_LIST_DIR}/domain/favorites_state.h
    ${CMAKE_CURRENT_LIST_DIR}/data/favorites_local_repository.cpp ${CMAKE_CURRENT_LIST_DIR}/data/favorites_local_repository.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/favorites_controller.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/favorites_controller.h)
