# The global hot-key plug-in interface (registry entry "global_hot_keys") and its key record.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/hot_key.cpp ${CMAKE_CURRENT_LIST_DIR}/hot_key.h
    ${CMAKE_CURRENT_LIST_DIR}/global_hot_keys_plugin.h)
