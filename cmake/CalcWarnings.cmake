# One place for the warning set every target of the project uses.
function(calc_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion)
endfunction()

# Declares a folder's test executable from its *_test.cpp files.
function(calc_add_tests name)
  if(NOT CALC_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} GTest::gtest_main GTest::gmock)
  calc_set_warnings(${name})
  # Labelled "unit" so the sanitizer build can build and run exactly these.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30 PROPERTIES LABELS unit)
  set_property(GLOBAL APPEND PROPERTY CALC_UNIT_TESTS ${name})
endfunction()

# A folder that is one library: every .cpp but the tests goes into it, and
# its *_test.cpp files make the folder's one test executable.
function(calc_folder_library name)
  cmake_parse_arguments(ARG "" "" "LIBRARIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$")
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBRARIES})
  calc_set_warnings(${name})
  if(tests)
    calc_add_tests(${name}_tests SOURCES ${tests} LIBRARIES ${name})
  endif()
endfunction()
