# dravik_check_includes(TARGET FOLDER): TARGET builds only when the files of
# FOLDER include nothing their layer may not use (scripts/check_includes.py).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(dravik_check_includes target folder)
  file(GLOB _files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  string(REPLACE "/" "_" _name ${folder})
  set(_stamp ${CMAKE_BINARY_DIR}/includes/${_name}.checked)
  add_custom_command(OUTPUT ${_stamp}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/check_includes.py ${PROJECT_SOURCE_DIR} ${folder} ${_stamp}
    DEPENDS ${_files} ${PROJECT_SOURCE_DIR}/scripts/check_includes.py
    COMMENT "Checking the includes of ${folder}/" VERBATIM)
  add_custom_target(check_includes_${_name} DEPENDS ${_stamp})
  add_dependencies(${target} check_includes_${_name})
endfunction()

# dravik_model_library(NAME DEPS...): a model subsystem library built from the
# .cpp files of the current folder (Qt-free by rule), registered in dravik_model.
set(DRAVIK_MODEL_LIBS "" CACHE INTERNAL "")
function(dravik_model_library name)
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _sources)
    set(_sources ${PROJECT_SOURCE_DIR}/cmake/model_anchor.cpp)
  endif()
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARGN})
  file(RELATIVE_PATH _folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  dravik_check_includes(${name} ${_folder})
  set(DRAVIK_MODEL_LIBS ${DRAVIK_MODEL_LIBS} ${name} CACHE INTERNAL "")
endfunction()

# dravik_gtest(NAME LIBS... [SLOW FILTER]): a GoogleTest executable from
# tests/<folder>/*.cpp. The tests FILTER matches (a gtest filter, patterns
# separated by ':') are the long ones: they are given a high COST, so that a
# parallel ctest starts them first instead of waiting on them at the end.
find_package(GTest REQUIRED)
function(dravik_gtest name)
  cmake_parse_arguments(_arg "" "SLOW" "" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources} ${PROJECT_SOURCE_DIR}/tests/support/gtest_main.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${_arg_UNPARSED_ARGUMENTS} dravik_testsupport GTest::gtest GTest::gmock)
  dravik_precompile(${name} model_tests ${DRAVIK_MODEL_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
  set(_environment "DRAVIK_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(_arg_SLOW)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${_arg_SLOW}"
      PROPERTIES ENVIRONMENT "${_environment}")
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${_arg_SLOW}"
      PROPERTIES ENVIRONMENT "${_environment}" COST 1000)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${_environment}")
  endif()
endfunction()
