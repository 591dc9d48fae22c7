# Video search: the site's search and suggestions, the keyword history, the search controller.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/data/bili_search_exception.h
    ${CMAKE_CURRENT_LIST_DIR}/data/bili_search_repository.cpp ${CMAKE_CURRENT_LIST_DIR}/data/bili_search_repository.h
    ${CMAKE_CURRENT_LIST_DIR}/data/html_entities.cpp ${CMAKE_CURRENT_LIST_DIR}/data/html_entities.h
    ${CMAKE_CURRENT_LIST_DIR}/data/search_history_store.cpp ${CMAKE_CURRENT_LIST_DIR}/data/search_history_store.h
    ${CMAKE_CURRENT_LIST_DIR}/data/search_hit_reader.cpp ${CMAKE_CURRENT_LIST_DIR}/data/search_hit_reader.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/search_page_result.cpp ${CMAKE_CURRENT_LIST_DIR}/domain/search_page_result.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/search_result_item.cpp ${CMAKE_CURRENT_LIST_DIR}/domain/search_result_item.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/search_sort.cpp ${CMAKE_CURRENT_LIST_DIR}/domain/search_sort.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/search_state.cpp ${CMAKE_CURRENT_LIST_DIR}/domain/search_state.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/search_page_controller.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/search_page_controller.h)
# The search page as QML sees it: the bridge, the hits' list model and the query marks.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ui/highlight_runs.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/highlight_runs.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/search_page_bridge.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/search_page_bridge.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/search_results_model.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/search_results_model.h)
# The QML type registrations include the headers by their bare names.
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ui)
