# The QR sign-in: the passport client, the sign-in controller and the sign-in page's bridge
# with the QR image (libqrencode).
find_package(PkgConfig REQUIRED)
pkg_check_modules(VARNETTE_QRENCODE REQUIRED IMPORTED_TARGET GLOBAL libqrencode)
target_link_libraries(App PRIVATE PkgConfig::VARNETTE_QRENCODE)
target_sources(App PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/data/bili_auth_exception.h
    ${CMAKE_CURRENT_LIST_DIR}/data/bili_auth_repository.cpp ${CMAKE_CURRENT_LIST_DIR}/data/bili_auth_repository.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/bili_auth_state.cpp ${CMAKE_CURRENT_LIST_DIR}/domain/bili_auth_state.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/bili_qr_code_session.cpp ${CMAKE_CURRENT_LIST_DIR}/domain/bili_qr_code_session.h
    ${CMAKE_CURRENT_LIST_DIR}/domain/poll_qr_code_result.h
    ${CMAKE_CURRENT_LIST_DIR}/logic/bili_auth_controller.cpp ${CMAKE_CURRENT_LIST_DIR}/logic/bili_auth_controller.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/auth_page_bridge.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/auth_page_bridge.h
    ${CMAKE_CURRENT_LIST_DIR}/ui/qr_code_image.cpp ${CMAKE_CURRENT_LIST_DIR}/ui/qr_code_image.h)
# The QML type registrations include the headers by their bare names.
target_include_directories(App PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ui)
