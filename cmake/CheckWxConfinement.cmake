# Fails when a source outside the folders that may use wxWidgets includes a wx header.
file(GLOB_RECURSE sources RELATIVE ${ROOT}
  ${ROOT}/platform/*.h ${ROOT}/platform/*.cpp
  ${ROOT}/terrava/*.h ${ROOT}/terrava/*.cpp
  ${ROOT}/isoline/*.h ${ROOT}/isoline/*.cpp
  ${ROOT}/quivera/*.h ${ROOT}/quivera/*.cpp
  ${ROOT}/tests/*.h ${ROOT}/tests/*.cpp
  ${ROOT}/bench/*.h ${ROOT}/bench/*.cpp
  ${ROOT}/fuzz/*.h ${ROOT}/fuzz/*.cpp)
set(offenders "")
foreach(source IN LISTS sources)
  if(source MATCHES "^(terrava|isoline|quivera)/ui/" OR source MATCHES "^platform/app/"
     OR source MATCHES "^tests/(gui|app|support/gui)/")
    continue()
  endif()
  file(STRINGS ${ROOT}/${source} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]wx/")
  if(hits)
    list(APPEND offenders ${source})
  endif()
endforeach()
if(offenders)
  message(FATAL_ERROR "wx headers included outside */ui, platform/app and the GUI tests: ${offenders}")
endif()
