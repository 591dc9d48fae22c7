# The comment section's records: whose comments to show, the comments and their pages.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/comment_item.cpp ${CMAKE_CURRENT_LIST_DIR}/comment_item.h
    ${CMAKE_CURRENT_LIST_DIR}/comment_page_result.cpp ${CMAKE_CURRENT_LIST_DIR}/comment_page_result.h
    ${CMAKE_CURRENT_LIST_DIR}/comment_target.cpp ${CMAKE_CURRENT_LIST_DIR}/comment_target.h)
