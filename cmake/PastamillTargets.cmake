# Small helpers so that each folder of src/ and tests/ declares its target in a few lines
# and picks up new files without editing a list.

# Keeps the sources that belong to this build: web/ folders only in the browser build (the
# test looks below the current folder, wherever the project itself lives), and the files
# named in desktop_only only outside it.
function(pm_platform_sources out_var desktop_only)
  set(kept "")
  foreach(source ${${out_var}})
    file(RELATIVE_PATH relative "${CMAKE_CURRENT_SOURCE_DIR}" "${source}")
    set(web_source FALSE)
    if(relative MATCHES "(^|/)web/")
      set(web_source TRUE)
    endif()
    if(EMSCRIPTEN)
      if(relative IN_LIST desktop_only)
        continue()
      endif()
    elseif(web_source)
      continue()
    endif()
    list(APPEND kept "${source}")
  endforeach()
  set(${out_var} "${kept}" PARENT_SCOPE)
endfunction()

# pm_library(NAME DEPS dep...) builds every .cpp of the current folder (recursively)
# into a static library; the include root is src/.
# With DIRS, only those sub-folders are globbed. Files in a web/ sub-folder are the browser
# build's own backends; DESKTOP_ONLY names the files they replace there.
function(pm_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;DIRS;DESKTOP_ONLY" ${ARGN})
  set(sources "")
  if(ARG_DIRS)
    foreach(dir ${ARG_DIRS})
      file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
      list(APPEND sources ${dir_sources})
    endforeach()
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  pm_platform_sources(sources "${ARG_DESKTOP_ONLY}")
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
  set(test_properties "")
  if(ARG_LABELS)
    list(APPEND test_properties LABELS "${ARG_LABELS}")
  endif()
  if(PM_SANITIZE AND "render" IN_LIST ARG_LABELS)
    # The GL driver keeps allocations for the life of the process; they are not ours.
    list(APPEND test_properties ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
  if(test_properties)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${test_properties})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# pm_link_whole_program(TARGET): when Bullet's objects carry GCC's link-time-optimisation
# code (scripts/native-bullet), the game and the benchmarks link them whole-program, which
# lets the compiler inline and specialise Bullet's calls between its own files: a level then
# takes about 4 % fewer instructions and plays the same. Tests link the objects' ordinary
# code and keep their links quick; sanitizer builds and other compilers too.
function(pm_link_whole_program target)
  get_property(lto_objects GLOBAL PROPERTY PM_BULLET_LTO_OBJECTS)
  if(lto_objects AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT PM_SANITIZE)
    target_link_options(${target} PRIVATE -flto=auto)
  endif()
endfunction()
