# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the core's includes run one way: a room of coil/ includes only
# itself and the rooms below it, and names each of those among the libraries
# it USES in its CMakeLists.txt. The rooms' order is that of the
# add_subdirectory() lines in coil/CMakeLists.txt, lowest first. Also fails
# for a source lying at the top of coil/, an include of a room that does not
# exist, and Qt or a face of the program (forms, app, cli, web) in the core.
#
#   cmake -DROOT=<source tree> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT DEFINED ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source tree> -P check_layers.cmake")
endif()

file(READ "${ROOT}/coil/CMakeLists.txt" top)
string(REGEX MATCHALL "add_subdirectory\\([a-z_]+\\)" lines "${top}")
set(rooms "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "add_subdirectory\\(([a-z_]+)\\)" "\\1" room "${line}")
  list(APPEND rooms "${room}")
endforeach()
if(NOT rooms)
  message(FATAL_ERROR "${ROOT}/coil/CMakeLists.txt adds no room")
endif()

set(problems "")

file(GLOB loose LIST_DIRECTORIES false RELATIVE "${ROOT}" "${ROOT}/coil/*")
list(REMOVE_ITEM loose coil/CMakeLists.txt)
foreach(file IN LISTS loose)
  list(APPEND problems "${file} lies at the top of coil/: every source belongs to a room")
endforeach()

foreach(room IN LISTS rooms)
  list(FIND rooms "${room}" level)
  file(READ "${ROOT}/coil/${room}/CMakeLists.txt" build)
  string(REGEX MATCH "USES[^)]*" uses "${build}")
  file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/coil/${room}/*.h" "${ROOT}/coil/${room}/*.cpp")
  list(SORT sources)
  foreach(file IN LISTS sources)
    file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(include IN LISTS includes)
      if(include MATCHES "[<\"](Q[A-Za-z]*|Qt[A-Za-z]*/.*)[>\"]" OR include MATCHES "[<\"](forms|app|cli|web)/")
        list(APPEND problems "${file}: '${include}': the core uses neither Qt nor a face of the program")
      elseif(include MATCHES "\"coil/([^/\"]+)/[^\"]+\"")
        set(target "${CMAKE_MATCH_1}")
        list(FIND rooms "${target}" targetLevel)
        if(targetLevel EQUAL -1)
          list(APPEND problems "${file}: '${include}': coil/ has no room '${target}'")
        elseif(targetLevel GREATER level)
          list(APPEND problems "${file} includes coil/${target}/, a room above ${room}")
        elseif(NOT targetLevel EQUAL level AND NOT uses MATCHES "[ \t\n]coil_${target}([ \t\n]|$)")
          list(APPEND problems "${file} includes coil/${target}/, which coil/${room}/CMakeLists.txt does not name among the libraries it USES")
        endif()
      elseif(include MATCHES "\"coil/[^/\"]+\"")
        list(APPEND problems "${file}: '${include}' names no room")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "The core's includes run the wrong way:\n  ${text}")
endif()
list(JOIN rooms " < " order)
message(STATUS "coil/ rooms, lowest first: ${order}")
