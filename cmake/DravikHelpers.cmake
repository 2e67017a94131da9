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
  set(DRAVIK_MODEL_LIBS ${DRAVIK_MODEL_LIBS} ${name} CACHE INTERNAL "")
endfunction()

# dravik_gtest(NAME LIBS...): a GoogleTest executable from tests/<folder>/*.cpp.
find_package(GTest REQUIRED)
function(dravik_gtest name)
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources} ${PROJECT_SOURCE_DIR}/tests/support/gtest_main.cpp)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARGN} dravik_testsupport GTest::gtest GTest::gmock)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "DRAVIK_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
