# The favourites beyond their stored records: JSON forms, the snapshot, the local repository
# and the controller.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/domain/favorite_records_json.cpp
    ${CMAKE_CURRENT_LIST_DIR}/domain/favorites_state.cpp ${CMAKE_CURRENT_LIST_DIR}/domain/favorites_state.h
    ${CMAKE_CURRENT_LIST_DIR}/data/favorites_local_repository.cpp ${CMAKE_CURRENT_LIST_DIR}/data/favorites_local_repository.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/favorites_controller.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/favorites_controller.h)
# The collection page: the query filter, its rows as a list model and its bridge to QML.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/logic/favorite_entry_filter.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/favorite_entry_filter.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/favorite_collection_items_model.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/favorite_collection_items_model.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/favorite_collection_page_bridge.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/favorite_collection_page_bridge.h)
# The QML type registrations include the headers by their bare names.
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ui)
