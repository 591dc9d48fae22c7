# The comment section: the site client, the comment list and reply list controllers.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/data/bili_comment_exception.h
    ${CMAKE_CURRENT_LIST_DIR}/data/bili_comment_repository.cpp ${CMAKE_CURRENT_LIST_DIR}/data/bili_comment_repository.h
    ${CMAKE_CURRENT_LIST_DIR}/data/comment_readers.cpp ${CMAKE_CURRENT_LIST_DIR}/data/comment_readers.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/comment_state.cpp ${CMAKE_CURRENT_LIST_DIR}/domain/comment_state.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/comment_controller.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/comment_controller.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/comment_reply_controller.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/comment_reply_controller.h)
# The comment page, the comment card's data and the reply sheet as QML sees them.
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ui/comment_card.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/comment_card_data.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/comment_card_data.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/comment_list_model.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/comment_list_model.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/comment_paging_bridge.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/comment_paging_bridge.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/comment_page_bridge.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/comment_page_bridge.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/comment_reply_sheet_bridge.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/comment_reply_sheet_bridge.h)
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ui)
