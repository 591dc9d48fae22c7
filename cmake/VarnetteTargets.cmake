# Shared settings for every target of our own: warnings, coroutine flags and
# precompiled Qt/QCoro headers (Qt headers dominate the build time).

# varnette_configure_target(<target> [PCH_FROM <target>]): with PCH_FROM the target uses
# that target's precompiled header instead of building its own (the test programs share one).
function(varnette_configure_target target)
    cmake_parse_arguments(ARG "" "PCH_FROM" "" ${ARGN})
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -fcoroutines)
    if(CCACHE_PROGRAM)
        # ccache caches compilations that use a precompiled header only in this mode
        # (with the sloppiness that scripts/test sets).
        target_compile_options(${target} PRIVATE -fpch-preprocess)
    endif()
    if(VARNETTE_NO_PCH)
        return()
    endif()
    if(ARG_PCH_FROM)
        target_precompile_headers(${target} REUSE_FROM ${ARG_PCH_FROM})
    else()
        target_precompile_headers(${target} PRIVATE
            <QtCore/QObject> <QtCore/QString> <QtCore/QByteArray> <QtCore/QVariant>
            <QtCore/QList> <QtCore/QHash> <QtCore/QPointer> <QtCore/QTimer>
            <qcoro/qcorotask.h>)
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
