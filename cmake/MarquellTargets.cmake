# Helpers shared by every folder: tests carry a label so one folder's tests run alone
# (`ctest -L settings`), benchmarks are built but never run by ctest.

# Sanitizer settings every test runs with, so that a bare `ctest` in a sanitizer build passes as
# scripts/test.sh does: the leak checker skips glibc's dynamic thread-local blocks and the one-time
# allocations of system libraries listed in scripts/lsan.supp.
if(MARQUELL_SANITIZE)
  set(MARQUELL_SANITIZER_ENVIRONMENT
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()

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
  if(MARQUELL_SANITIZER_ENVIRONMENT)
    # The discovered tests take one ENVIRONMENT entry only, so the options reach them through env.
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "env;${MARQUELL_SANITIZER_ENVIRONMENT}")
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
