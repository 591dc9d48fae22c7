# Unity batches that keep the files using the player's records apart from the rest.
#
# A header change rebuilds every batch that holds one file including it. Taken in the order of
# the source lists, the library's 67 files that use playable_item.h (a quarter of its C++) sat
# in 30 of its 72 batches of 4, beside 53 files that do not; kept together they fill 17, and
# the 45 of the shared unit test program fill 3 of its 7 batches of 16 instead of 6. The widest
# headers of all rebuild about as many files as before (scripts/build-cost measures it; the
# README has the figures).

# The headers whose users share batches: the player's item record reaches its queue, state
# and controller, the most edited headers of the program.
set(VARNETTE_UNITY_HOT_HEADERS
    "${PROJECT_SOURCE_DIR}/app/feature/player/domain/playable_item.h")

# _varnette_reaches_hot_header(<file> <out>): whether <file> includes one of the hot headers,
# directly or through our own headers. Answers are kept per file for the whole configure run.
function(_varnette_reaches_hot_header file out)
    string(MAKE_C_IDENTIFIER "${file}" key)
    get_property(known GLOBAL PROPERTY VARNETTE_REACHES_${key} SET)
    if(known)
        get_property(answer GLOBAL PROPERTY VARNETTE_REACHES_${key})
        set(${out} ${answer} PARENT_SCOPE)
        return()
    endif()
    # No while it is read, so that a cycle of includes ends.
    set_property(GLOBAL PROPERTY VARNETTE_REACHES_${key} FALSE)
    set(answer FALSE)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    get_filename_component(folder "${file}" DIRECTORY)
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" name "${line}")
        foreach(base IN ITEMS "${PROJECT_SOURCE_DIR}" "${folder}")
            get_filename_component(included "${name}" ABSOLUTE BASE_DIR "${base}")
            if(EXISTS "${included}" AND NOT IS_DIRECTORY "${included}")
                if(included IN_LIST VARNETTE_UNITY_HOT_HEADERS)
                    set(answer TRUE)
                else()
                    _varnette_reaches_hot_header("${included}" answer)
                endif()
                break()
            endif()
        endforeach()
        if(answer)
            break()
        endif()
    endforeach()
    set_property(GLOBAL PROPERTY VARNETTE_REACHES_${key} ${answer})
    set(${out} ${answer} PARENT_SCOPE)
endfunction()

# varnette_unity_groups(<target> <size>): the target's C++ sources in batches of <size>, in the
# order listed: those that reach a hot header, the others, and generated ones (Qt's compiled
# QML) each in batches of their own. QML type registrations, which include every registered
# type's header, compile alone. Call it once the target has all its sources.
function(varnette_unity_groups target size)
    if(NOT VARNETTE_UNITY_BUILD)
        return()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    set(count_hot 0)
    set(count_rest 0)
    set(count_generated 0)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.(cpp|cxx)$" OR source MATCHES "qmltyperegistrations")
            continue()
        endif()
        get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
        string(FIND "${path}" "${PROJECT_BINARY_DIR}/" in_build)
        if(in_build EQUAL 0)
            set(kind generated)
        else()
            _varnette_reaches_hot_header("${path}" hot)
            if(hot)
                set(kind hot)
            else()
                set(kind rest)
            endif()
        endif()
        math(EXPR batch "${count_${kind}} / ${size}")
        math(EXPR count_${kind} "${count_${kind}} + 1")
        set_property(SOURCE "${path}" TARGET_DIRECTORY ${target}
            PROPERTY UNITY_GROUP "${kind}_${batch}")
    endforeach()
    set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()
