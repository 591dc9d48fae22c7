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
# Adds QML files and resources of the calling folder to App's QML module Varnette, each under
# its path relative to app/: the path that qrc: addresses and the module's qmldir use, whichever
# folder lists the file.
function(varnette_app_qml)
    cmake_parse_arguments(ARG "" "" "QML_FILES;RESOURCES" ${ARGN})
    foreach(file IN LISTS ARG_QML_FILES ARG_RESOURCES)
        file(RELATIVE_PATH alias "${PROJECT_SOURCE_DIR}/app" "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
        set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS "${alias}")
    endforeach()
    set(sets)
    if(ARG_QML_FILES)
        list(APPEND sets QML_FILES ${ARG_QML_FILES})
    endif()
    if(ARG_RESOURCES)
        list(APPEND sets RESOURCES ${ARG_RESOURCES})
    endif()
    # Qt hands the compiled QML and the copies in the module's folder to App_tooling, but a
    # custom command's rule only reaches targets of the folder that made it: a target of this
    # folder must want them, or nothing ever generates them.
    get_target_property(before App_tooling SOURCES)
    qt_target_qml_sources(App ${sets})
    get_target_property(after App_tooling SOURCES)
    if(NOT before)
        set(before "")
    endif()
    list(LENGTH before count)
    list(SUBLIST after ${count} -1 generated)
    if(generated)
        file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/app" "${CMAKE_CURRENT_SOURCE_DIR}")
        string(MAKE_C_IDENTIFIER "App_qml_${folder}" generator)
        add_custom_target(${generator} DEPENDS ${generated})
        add_dependencies(App ${generator})
    endif()
endfunction()
