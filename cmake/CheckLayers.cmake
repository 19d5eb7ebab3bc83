# Fails when a source includes a header of a folder its layer may not use: a folder uses the
# folders below it, never one above, and no program uses another program. The table lists, for
# each layer folder, the folders it may include besides itself; tests/, bench/, fuzz/ and
# install/ stand above every layer and may include any of them.
cmake_minimum_required(VERSION 3.25)
set(platform "platform/base;platform/gdi;platform/cli;platform/raster;platform/labels;platform/axes;platform/view")
set(may_include_platform/base "")
set(may_include_platform/gdi "platform/base")
set(may_include_platform/cli "platform/base;platform/gdi")
set(may_include_platform/raster "platform/base")
set(may_include_platform/labels "platform/base;platform/gdi")
set(may_include_platform/axes "platform/base;platform/gdi")
set(may_include_platform/view "platform/base;platform/gdi")
set(may_include_platform/app "${platform}")
# A program's computation and its document stand on numbers, drawing and rasters only: the
# command line, the views' words, the labels and the axes are for its view layer.
set(computation "platform/base;platform/gdi;platform/raster")

set(may_include_terrava/model "${computation}")
set(may_include_terrava/isolines "${computation};terrava/model")
set(may_include_terrava/view "${platform};terrava/model;terrava/isolines")
set(may_include_terrava/ui "${platform};platform/app;terrava/model;terrava/isolines;terrava/view")

set(may_include_isoline/model "${computation}")
set(may_include_isoline/contour "${computation};isoline/model")
set(may_include_isoline/view "${platform};isoline/model;isoline/contour")
set(may_include_isoline/ui "${platform};platform/app;isoline/model;isoline/contour;isoline/view")

set(may_include_quivera/formula "${computation}")
set(may_include_quivera/field "${computation};quivera/formula")
set(may_include_quivera/view "${platform};quivera/formula;quivera/field")
set(may_include_quivera/ui "${platform};platform/app;quivera/formula;quivera/field;quivera/view")

file(GLOB_RECURSE sources RELATIVE ${ROOT}
  ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp
  ${ROOT}/terrava/*.h ${ROOT}/terrava/*.cpp
  ${ROOT}/isoline/*.h ${ROOT}/isoline/*.cpp
  ${ROOT}/quivera/*.h ${ROOT}/quivera/*.cpp)
set(offenders "")
foreach(source IN LISTS sources)
  if(NOT source MATCHES "^([a-z]+/[a-z]+)/")
    continue()
  endif()
  set(folder ${CMAKE_MATCH_1})
  if(NOT DEFINED may_include_${folder})
    list(APPEND offenders "${source} (its folder ${folder} is missing from the table)")
    continue()
  endif()
  file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/[a-z_]+/")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "\"([a-z_]+/[a-z_]+)/" _ "${line}")
    set(target ${CMAKE_MATCH_1})
    if(NOT target STREQUAL folder AND NOT target IN_LIST may_include_${folder})
      list(APPEND offenders "${source} includes ${target}")
    endif()
  endforeach()
endforeach()
if(offenders)
  list(JOIN offenders "\n  " text)
  message(FATAL_ERROR "includes against the layer order (cmake/CheckLayers.cmake):\n  ${text}")
endif()
