# Helpers shared by every folder: tests carry a label so one folder's tests run alone
# (`ctest -L settings`), benchmarks are built but never run by ctest.

# marquell_add_gtest(<name> LABEL <label> SOURCES <files...> LIBS <targets...>
#                    [OWN_MAIN] [ENVIRONMENT <VAR=value...>])
# OWN_MAIN: the test brings its own main() (for example one that builds a QApplication).
function(marquell_add_gtest name)
  if(NOT MARQUELL_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "OWN_MAIN" "LABEL" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  if(NOT T_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE MARQUELL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             MARQUELL_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared")
  # PRE_TEST: listing runs when ctest runs, so a test binary never starts at build time without a display.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS "${T_LABEL}" ENVIRONMENT "${T_ENVIRONMENT}")
endfunction()

# marquell_add_benchmark(<name> SOURCES <files...> LIBS <targets...>)
function(marquell_add_benchmark name)
  if(NOT MARQUELL_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
