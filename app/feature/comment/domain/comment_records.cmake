# The comment section's records: whose comments to show.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/comment_target.cpp ${CMAKE_CURRENT_LIST_DIR}/comment_target.h)
