# Checks that every include between the source folders points down the house:
#   platform <- forms <- materials, compile <- app
# A file may include headers of its own folder and of the folders below it; materials and
# compile stand side by side and include neither each other nor app.
# Run as: cmake -DSOURCE_DIR=<the src folder> -P includelayers.cmake
cmake_minimum_required(VERSION 3.25)

set(rooms platform forms materials compile app)
set(rank_platform 0)
set(rank_forms 1)
set(rank_materials 2)
set(rank_compile 2)
set(rank_app 3)

# Which folder holds each header, by its file name.
foreach(room ${rooms})
    file(GLOB headers RELATIVE "${SOURCE_DIR}/${room}" "${SOURCE_DIR}/${room}/*.h")
    foreach(header ${headers})
        set(room_of_${header} ${room})
    endforeach()
endforeach()

set(faults "")
foreach(room ${rooms})
    file(GLOB files "${SOURCE_DIR}/${room}/*.h" "${SOURCE_DIR}/${room}/*.cpp")
    foreach(file ${files})
        file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line ${includes})
            string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" included "${line}")
            # "app/globals.h" names its folder; a bare name is found by its file name.
            if(included MATCHES "^([a-z]+)/([^/]+)$" AND CMAKE_MATCH_1 IN_LIST rooms)
                set(target ${CMAKE_MATCH_1})
            else()
                get_filename_component(name "${included}" NAME)
                set(target "${room_of_${name}}")
            endif()
            if(target STREQUAL "" OR target STREQUAL room)
                continue()
            endif()
            if(NOT rank_${target} LESS rank_${room})
                file(RELATIVE_PATH shown "${SOURCE_DIR}" "${file}")
                string(APPEND faults "  ${shown} includes ${included} of ${target}/\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    message(FATAL_ERROR "Includes that point up the house or across it:\n${faults}")
endif()
