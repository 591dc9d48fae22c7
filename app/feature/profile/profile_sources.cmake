# The profile page and the desktop profile sidebar: the account and the own collections.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/logic/profile_rules.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/profile_rules.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/profile_bridge.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/profile_bridge.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/profile_collection_row.h)
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ui)
