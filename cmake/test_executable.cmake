# One way to make a test executable, so each suite states only what is its own.
#   verdantile_test_executable(NAME
#     SOURCES ...      what it is built from ($<TARGET_OBJECTS:...> too)
#     LIBRARIES ...    linked privately
#     DEFINITIONS ...  private compile definitions
#     LABEL label      given to every test it holds, for ctest -L
#     PROPERTIES ...   further properties of every test it holds (TIMEOUT 300)
#     DISCOVERY ...    further arguments to gtest_discover_tests (TEST_FILTER "*/Standin")
#     NO_DISCOVERY)    the caller discovers its tests itself
include(GoogleTest)

function(verdantile_test_executable name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "NO_DISCOVERY" "LABEL"
                        "SOURCES;LIBRARIES;DEFINITIONS;PROPERTIES;DISCOVERY")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "verdantile_test_executable(${name}): unknown ${arg_UNPARSED_ARGUMENTS}")
  endif()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES})
  if(arg_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
  endif()
  verdantile_warnings(${name})
  if(arg_NO_DISCOVERY)
    return()
  endif()
  set(properties ${arg_PROPERTIES})
  if(arg_LABEL)
    list(APPEND properties LABELS ${arg_LABEL})
  endif()
  if(properties)
    gtest_discover_tests(${name} ${arg_DISCOVERY} PROPERTIES ${properties})
  else()
    gtest_discover_tests(${name} ${arg_DISCOVERY})
  endif()
endfunction()
