# The library is built in layers, each a static library over one folder of
# src/: the core, the transports (http, rtsp), the drivers and the scripted
# layer, and on top the assembly that knows every driver. A layer includes the
# headers of the layers it uses and no others; orbisk_layer() reads every
# include of the layer's files when CMake configures, so a dependency that
# points upward, or sideways to a layer not listed, fails the build there.

# orbisk_layer(<target>
#              [HEADERS <public headers, relative to include/>]
#              [SOURCES <sources and private headers of this folder>]
#              [USES <lower layers>]
#              [LINK <other libraries>])
function(orbisk_layer target)
    cmake_parse_arguments(LAYER "" "" "HEADERS;SOURCES;USES;LINK" ${ARGN})
    add_library(${target} STATIC ${LAYER_SOURCES})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/include
                                         PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${LAYER_USES} ${LAYER_LINK})

    file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    set(_headers ${LAYER_HEADERS})
    set(_folders ${_folder})
    foreach(_used IN LISTS LAYER_USES)
        get_property(_used_headers GLOBAL PROPERTY ORBISK_LAYER_HEADERS_${_used})
        get_property(_used_folders GLOBAL PROPERTY ORBISK_LAYER_FOLDERS_${_used})
        if(NOT _used_folders)
            message(FATAL_ERROR "${target} uses ${_used}, which is not a layer defined before it")
        endif()
        list(APPEND _headers ${_used_headers})
        list(APPEND _folders ${_used_folders})
    endforeach()
    list(REMOVE_DUPLICATES _headers)
    list(REMOVE_DUPLICATES _folders)
    set_property(GLOBAL PROPERTY ORBISK_LAYER_HEADERS_${target} ${_headers})
    set_property(GLOBAL PROPERTY ORBISK_LAYER_FOLDERS_${target} ${_folders})

    set(_files ${LAYER_SOURCES})
    foreach(_header IN LISTS LAYER_HEADERS)
        list(APPEND _files ${PROJECT_SOURCE_DIR}/include/${_header})
    endforeach()
    foreach(_file IN LISTS _files)
        if(NOT IS_ABSOLUTE ${_file})
            set(_file ${CMAKE_CURRENT_SOURCE_DIR}/${_file})
        endif()
        file(STRINGS ${_file} _includes REGEX "^#include \"")
        foreach(_line IN LISTS _includes)
            string(REGEX REPLACE "^#include \"([^\"]+)\".*$" "\\1" _path "${_line}")
            get_filename_component(_dir ${_path} DIRECTORY)
            if(_path MATCHES "^orbisk/")
                if(NOT _path IN_LIST _headers)
                    message(FATAL_ERROR "${_file} includes ${_path}, which belongs to no layer that ${target} uses")
                endif()
            elseif(_dir AND IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${_dir})
                if(NOT _dir IN_LIST _folders)
                    message(FATAL_ERROR "${_file} includes ${_path}, from a layer that ${target} does not use")
                endif()
            endif()
        endforeach()
    endforeach()
endfunction()
