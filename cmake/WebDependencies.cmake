# The browser build's libraries, under the same target names as the desktop's packages.
# SDL2, SDL2_ttf (with FreeType), Bullet and SQLite come from PM_WEB_PREFIX, the folder
# scripts/web-deps builds from Debian's source packages; nlohmann-json, glm and stb are the
# headers of Debian's -dev packages.
set(PM_WEB_PREFIX "" CACHE PATH "Libraries built for the browser (scripts/web-deps prints it)")
if(NOT IS_DIRECTORY "${PM_WEB_PREFIX}/lib")
  message(FATAL_ERROR "PM_WEB_PREFIX must name the folder scripts/web-deps printed")
endif()
# Paths found in a prefix are cached (FreeType's, through SDL2_ttf's package). scripts/web-deps
# deletes a prefix when it hands over a newer one beside it, so forget paths into any other.
get_filename_component(pm_web_cache "${PM_WEB_PREFIX}" DIRECTORY)
get_cmake_property(pm_cached_names CACHE_VARIABLES)
foreach(name ${pm_cached_names})
  get_property(value CACHE ${name} PROPERTY VALUE)
  string(FIND "${value}" "${pm_web_cache}/" in_cache)
  string(FIND "${value}/" "${PM_WEB_PREFIX}/" in_prefix)
  if(in_cache EQUAL 0 AND NOT in_prefix EQUAL 0)
    unset(${name} CACHE)
  endif()
endforeach()
list(APPEND CMAKE_FIND_ROOT_PATH "${PM_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${PM_WEB_PREFIX}")

# Named exactly: emscripten's own folder has an SDL2 config that asks for its download port.
set(SDL2_DIR "${PM_WEB_PREFIX}/lib/cmake/SDL2")
set(SDL2_ttf_DIR "${PM_WEB_PREFIX}/lib/cmake/SDL2_ttf")
find_package(SDL2 CONFIG REQUIRED)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 INTERFACE IMPORTED)
  target_link_libraries(SDL2::SDL2 INTERFACE SDL2::SDL2-static)
endif()
find_package(SDL2_ttf CONFIG REQUIRED)
if(NOT TARGET SDL2_ttf::SDL2_ttf)
  add_library(SDL2_ttf::SDL2_ttf INTERFACE IMPORTED)
  target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE SDL2_ttf::SDL2_ttf-static)
endif()

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${PM_WEB_PREFIX}/lib/libsqlite3.a"
                      INTERFACE_INCLUDE_DIRECTORIES "${PM_WEB_PREFIX}/include")

include(${CMAKE_CURRENT_LIST_DIR}/BulletFromPrefix.cmake)
pm_bullet_from_prefix("${PM_WEB_PREFIX}")

# The header-only packages through a folder of links: adding /usr/include itself would let
# the desktop's headers (SDL's among them) shadow the browser's.
set(pm_web_headers "${CMAKE_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${pm_web_headers}")
foreach(folder nlohmann glm stb)
  if(NOT IS_DIRECTORY "/usr/include/${folder}")
    message(FATAL_ERROR "/usr/include/${folder} is missing: install nlohmann-json3-dev, libglm-dev and libstb-dev")
  endif()
  file(CREATE_LINK "/usr/include/${folder}" "${pm_web_headers}/${folder}" SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${pm_web_headers}")
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm INTERFACE "${pm_web_headers}")

add_library(pm_web_stb STATIC "${CMAKE_CURRENT_LIST_DIR}/web/StbImplementations.c")
target_include_directories(pm_web_stb PUBLIC "${pm_web_headers}")
target_compile_options(pm_web_stb PRIVATE -w)
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_link_libraries(PkgConfig::STB INTERFACE pm_web_stb)

# WebGL 2 is reached through <GLES3/gl3.h>; the shim folder maps epoxy's header onto it.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
