# The browser build (WebAssembly + WebGL 2 through Debian's emscripten). The game's code is
# the desktop's; what differs is here, in the web/ folders and in src/platform/compat.
set(PM_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(PM_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# A throw would abort without these; the game reports broken assets by throwing.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Standard headers the toolchain's libc++ lacks (<coroutine>, floating-point <charconv>)
# and epoxy's GL header, ahead of the library's own.
include_directories(BEFORE "${PROJECT_SOURCE_DIR}/src/platform/compat/web")

include(cmake/WebDependencies.cmake)
