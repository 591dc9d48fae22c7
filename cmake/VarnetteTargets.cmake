# Shared settings for every target of our own: warnings, coroutine flags, sanitizers.
#
# Build cost: targets compile as unity builds (CMakeLists.txt turns CMAKE_UNITY_BUILD on), so
# the Qt headers are parsed once per batch of sources rather than once per file. That replaced
# precompiled headers: under parallel jobs loading a 146 MB header image cost more than it saved.

# varnette_configure_target(<target>)
function(varnette_configure_target target)
    # Clang has coroutines in C++20 without a switch.
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
        $<$<CXX_COMPILER_ID:GNU>:-fcoroutines>)
    if(VARNETTE_UNITY_BUILD)
        # The warning guards headers whose internal types end up in several translation units.
        # A unity batch includes each source file exactly once, yet g++ treats it as a header,
        # so every test fixture in an anonymous namespace would be reported.
        target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
    endif()
    if(VARNETTE_SANITIZE)
        target_compile_options(${target} PRIVATE
            -fsanitize=address,undefined -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
    if(VARNETTE_FUZZ)
        # Coverage for libFuzzer in every library of ours; the fuzz targets add its main.
        # -O1 keeps the runs fast while the assertions of a debug build stay in. Clang 14
        # cannot emit the function-type check of coroutines under coverage ("Cannot represent
        # a difference across sections"), so that one check of UBSan is left out.
        target_compile_options(${target} PRIVATE -O1
            -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
            -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
endfunction()

# A static library of the platform layer: platform/<name> becomes varnette_<name>.
function(varnette_platform_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    set(target varnette_${name})
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_LIBS})
    varnette_configure_target(${target})
endfunction()

# varnette_app_qml([QML_FILES ...] [RESOURCES ...])
# Names QML files and resources of the calling folder for App's QML module Varnette;
# varnette_add_app_qml, at the end of app/CMakeLists.txt, adds them all. Added from App's own
# folder they keep the paths relative to app/ that qrc: addresses and the module's qmldir use,
# Qt's generated rules belong to App's folder, and their compiled forms share unity batches
# with each other rather than with our C++.
function(varnette_app_qml)
    cmake_parse_arguments(ARG "" "" "QML_FILES;RESOURCES" ${ARGN})
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/app" "${CMAKE_CURRENT_SOURCE_DIR}")
    foreach(set IN ITEMS QML_FILES RESOURCES)
        foreach(file IN LISTS ARG_${set})
            set_property(GLOBAL APPEND PROPERTY VARNETTE_APP_${set} "${folder}/${file}")
        endforeach()
    endforeach()
endfunction()

# varnette_add_app_qml(): adds what varnette_app_qml named to App; called from app/ once.
function(varnette_add_app_qml)
    get_property(qml_files GLOBAL PROPERTY VARNETTE_APP_QML_FILES)
    get_property(resources GLOBAL PROPERTY VARNETTE_APP_RESOURCES)
    qt_target_qml_sources(App QML_FILES ${qml_files} RESOURCES ${resources})
endfunction()
