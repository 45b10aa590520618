# cmake -DROOT=<source folder> -P IncludeOrder.cmake
#
# Checks every quoted include in the sources of engine/ and game/ against the layer
# order that engine/CMakeLists.txt and game/CMakeLists.txt state on their "order:" line
# (lowest first, "<" between layers, "," between folders of one layer, continued on
# comment lines that start with "<"). A file may include headers of its own folder and
# of lower layers ("." is the tree's own folder; a subfolder is a layer of its own). A
# folder the order does not name is an error as well, so that a new folder gets its
# place on purpose. A folder named "x/*" makes each subfolder of x a folder of that layer
# (the engine's platforms: one may not include another). The engine includes nothing of
# the game.

set(trees engine game)

# Sets rank_<tree>_<folder> for each folder of the tree's order.
function(read_order tree)
  file(STRINGS "${ROOT}/${tree}/CMakeLists.txt" lines REGEX "^#[ \t]+(order:|<)")
  set(order "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^#[ \t]+order:(.*)$")
      set(order "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^#[ \t]+(<.*)$")
      string(APPEND order " ${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(order STREQUAL "")
    message(FATAL_ERROR "${tree}/CMakeLists.txt states no order: line")
  endif()
  string(REPLACE "<" ";" layers "${order}")
  set(rank 0)
  foreach(layer IN LISTS layers)
    string(REPLACE "," ";" folders "${layer}")
    foreach(folder IN LISTS folders)
      string(STRIP "${folder}" folder)
      string(REPLACE "*" "__any" folder "${folder}")  # "*" may not stand in a variable name
      set(rank_${tree}_${folder} ${rank} PARENT_SCOPE)
    endforeach()
    math(EXPR rank "${rank} + 1")
  endforeach()
endfunction()

# The folder of the order that `path` (tree/...) lies in, or "" if the order does not
# name it.
function(layer_of path out)
  string(REGEX MATCH "^([^/]+)/(.*)$" _ "${path}")
  set(tree "${CMAKE_MATCH_1}")
  get_filename_component(dir "${CMAKE_MATCH_2}" DIRECTORY)
  if(dir STREQUAL "")
    set(dir ".")
  endif()
  string(REGEX REPLACE "^([^/]+)/[^/]+$" "\\1/__any" family "${dir}")
  if(DEFINED rank_${tree}_${dir})
    set(${out} "${dir}" PARENT_SCOPE)
  elseif(NOT family STREQUAL dir AND DEFINED rank_${tree}_${family})
    set(rank_${tree}_${dir} ${rank_${tree}_${family}} PARENT_SCOPE)
    set(${out} "${dir}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

foreach(tree IN LISTS trees)
  read_order(${tree})
endforeach()

set(wrong 0)
set(checked 0)
foreach(tree IN LISTS trees)
  file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/${tree}/*.h" "${ROOT}/${tree}/*.cpp")
  list(SORT sources)
  foreach(file IN LISTS sources)
    layer_of("${file}" from)
    if(from STREQUAL "")
      message("${file}: its folder has no place in the order of ${tree}/CMakeLists.txt")
      math(EXPR wrong "${wrong} + 1")
      continue()
    endif()
    file(STRINGS "${ROOT}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"(engine|game)/")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "\"(([^\"/]+)/[^\"]*)\"" _ "${line}")
      set(header "${CMAKE_MATCH_1}")
      set(to_tree "${CMAKE_MATCH_2}")
      math(EXPR checked "${checked} + 1")
      if(NOT to_tree STREQUAL tree)
        if(tree STREQUAL "engine")
          message("${file}: includes \"${header}\": the engine includes nothing of the game")
          math(EXPR wrong "${wrong} + 1")
        endif()
        continue()
      endif()
      layer_of("${header}" to)
      if(to STREQUAL "")
        message("${file}: includes \"${header}\", of a folder with no place in the order")
        math(EXPR wrong "${wrong} + 1")
      elseif(NOT to STREQUAL from AND NOT rank_${tree}_${to} LESS rank_${tree}_${from})
        message("${file}: includes \"${header}\": ${to} is not below ${from}")
        math(EXPR wrong "${wrong} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

if(wrong GREATER 0)
  message(FATAL_ERROR "${wrong} includes against the layer order (of ${checked} checked)")
endif()
message(STATUS "${checked} includes keep to the layer order")
