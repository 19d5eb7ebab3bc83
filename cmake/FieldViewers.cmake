# Helpers shared by every folder of the project.

# Adds a folder only when it exists, so programs can grow one layer at a time.
function(fieldview_add_subdirectory_if_present dir)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_BINARY_DIR}/${dir})
  endif()
endfunction()

# A pure-computation library: static, no wx. Its headers are included as
# "folder/file.h" relative to the source root.
function(fieldview_core_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

# A library allowed to use wxWidgets (*/ui and platform/app only).
function(fieldview_ui_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${wxWidgets_LIBRARIES})
  target_include_directories(${name} SYSTEM PUBLIC ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(${name} PUBLIC ${wxWidgets_DEFINITIONS})
  target_compile_options(${name} PUBLIC ${wxWidgets_CXX_FLAGS})
endfunction()

# fieldview_test(NAME name LABEL unit|gui SOURCES ... LIBS ... [PROGRAMS program...])
# One GoogleTest executable registered with CTest under its label, with the
# shared test helpers (tests/support). Each program named in PROGRAMS is built
# first and its path reaches the test through programPath("name")
# (tests/support/program_run.h); a program not built here is left out.
function(fieldview_test)
  cmake_parse_arguments(T "" "NAME;LABEL" "SOURCES;LIBS;PROGRAMS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} test_support GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${T_NAME} PRIVATE
    FIELDVIEW_SOURCE_DIR="${CMAKE_SOURCE_DIR}" FIELDVIEW_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(programs "")
  foreach(program IN LISTS T_PROGRAMS)
    if(TARGET ${program})
      list(APPEND programs "${program}=$<TARGET_FILE:${program}>")
      add_dependencies(${T_NAME} ${program})
    endif()
  endforeach()
  if(programs)
    list(JOIN programs "|" joined)
    target_compile_definitions(${T_NAME} PRIVATE FIELDVIEW_PROGRAMS="${joined}")
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES LABELS ${T_LABEL})
  if(T_LABEL STREQUAL "gui")
    set_tests_properties(${T_NAME} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()

# wx may appear only in */ui, platform/app and the GUI tests. A wx include
# anywhere else stops the build (the check runs on every build).
function(fieldview_check_wx_confinement)
  add_custom_target(check_wx_confinement ALL
    COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/CheckWxConfinement.cmake
    COMMENT "Checking that wx headers stay in the ui folders"
    VERBATIM)
endfunction()

# A folder includes only the folders below it (the table in cmake/CheckLayers.cmake); an include
# that reaches up or across to another program stops the build (the check runs on every build).
function(fieldview_check_layers)
  add_custom_target(check_layers ALL
    COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/CheckLayers.cmake
    COMMENT "Checking that every folder includes only the layers below it"
    VERBATIM)
endfunction()
