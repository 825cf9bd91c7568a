# One way to make a test executable, so each suite states only what is its own.
#   verdantile_test_executable(NAME
#     SOURCES ...      what it is built from ($<TARGET_OBJECTS:...> too)
#     LIBRARIES ...    linked privately
#     DEFINITIONS ...  private compile definitions
#     LABEL label      given to every test it holds, for ctest -L
#     PROPERTIES ...   further properties of every test it holds (TIMEOUT 300; the default
#                      time limit is VERDANTILE_TEST_TIMEOUT)
#     DISCOVERY ...    further arguments to gtest_discover_tests (TEST_FILTER "*/Standin")
#     NO_DISCOVERY)    the caller discovers its tests itself
include(GoogleTest)

# Every test has a time limit, so one that waits for what never comes fails with its own
# message instead of holding the run. Seconds; generous for a loaded machine and the sanitizers.
set(VERDANTILE_TEST_TIMEOUT 120)

# Gives each test added with add_test in the calling folder the default time limit where it has
# no TIMEOUT, and a label where it has none: LABEL's, else `tooling` (the checks of scripts,
# documents and tables, which the sanitized build need not run again); call it at the end of
# such a folder's CMakeLists.txt.
function(verdantile_test_defaults)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "LABEL" "")
  if(NOT arg_LABEL)
    set(arg_LABEL tooling)
  endif()
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} TIMEOUT limit)
    if(NOT limit)
      set_tests_properties(${test} PROPERTIES TIMEOUT ${VERDANTILE_TEST_TIMEOUT})
    endif()
    get_test_property(${test} LABELS labels)
    if(NOT labels)
      set_tests_properties(${test} PROPERTIES LABELS ${arg_LABEL})
    endif()
  endforeach()
endfunction()

function(verdantile_test_executable name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_DISCOVERY" "LABEL"
                        "SOURCES;LIBRARIES;DEFINITIONS;PROPERTIES;DISCOVERY")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "verdantile_test_executable(${name}): unknown ${arg_UNPARSED_ARGUMENTS}")
  endif()
  # The terminal and locale the tests assume, whatever the test command runs under.
  add_executable(${name} ${arg_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/fixed_environment.cpp)
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  if(arg_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
  endif()
  verdantile_warnings(${name})
  if(arg_NO_DISCOVERY)
    return()
  endif()
  set(properties ${arg_PROPERTIES})
  if(NOT "TIMEOUT" IN_LIST properties)
    list(APPEND properties TIMEOUT ${VERDANTILE_TEST_TIMEOUT})
  endif()
  if(arg_LABEL)
    list(APPEND properties LABELS ${arg_LABEL})
  endif()
  gtest_discover_tests(${name} ${arg_DISCOVERY} PROPERTIES ${properties})
endfunction()
