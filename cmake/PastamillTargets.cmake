# Small helpers so that each folder of src/ and tests/ declares its target in a few lines
# and picks up new files without editing a list.

# pm_library(NAME DEPS dep...) builds every .cpp of the current folder (recursively)
# into a static library; the include root is src/.
# With DIRS, only those sub-folders are globbed.
function(pm_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;DIRS" ${ARGN})
  set(sources "")
  if(ARG_DIRS)
    foreach(dir ${ARG_DIRS})
      file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
      list(APPEND sources ${dir_sources})
    endforeach()
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# pm_test(NAME DEPS dep...) builds every .cpp of the current folder into one GoogleTest
# executable and registers each test case with CTest.
function(pm_test name)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE PM_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(test_environment "")
  if(PM_SANITIZE AND "render" IN_LIST ARG_LABELS)
    # The GL driver keeps allocations for the life of the process; they are not ours.
    set(test_environment "ASAN_OPTIONS=detect_leaks=0")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "${test_environment}")
endfunction()
