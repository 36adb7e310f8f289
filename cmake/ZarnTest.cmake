# zarn_add_test(<name> SOURCES <files...> LIBS <targets...> [THREADED] [LABELS <labels...>])
#
# One GoogleTest program per unit. THREADED marks a program whose cases race threads against
# each other; the ThreadSanitizer configuration builds and runs only those (target
# `threaded_tests`, ctest label `threaded`).
include(GoogleTest)

define_property(GLOBAL PROPERTY ZARN_THREADED_TESTS
  BRIEF_DOCS "test programs labelled threaded" FULL_DOCS "test programs labelled threaded")

function(zarn_add_test name)
  cmake_parse_arguments(T "THREADED" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  set(labels ${T_LABELS})
  if(T_THREADED)
    list(APPEND labels threaded)
    set_property(GLOBAL APPEND PROPERTY ZARN_THREADED_TESTS ${name})
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${labels}" TIMEOUT 300
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
endfunction()

function(zarn_finish_tests)
  get_property(threaded GLOBAL PROPERTY ZARN_THREADED_TESTS)
  add_custom_target(threaded_tests)
  if(threaded)
    add_dependencies(threaded_tests ${threaded})
  endif()
endfunction()
