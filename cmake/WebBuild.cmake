# The browser build (WebAssembly + WebGL 2 through Debian's emscripten). The game's code is
# the desktop's; what differs is here, in the web/ folders and in src/platform/compat.
set(PM_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(PM_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# A throw would abort without these; the game reports broken assets by throwing. WebAssembly's
# own exceptions, not the JavaScript ones: those route every call that may throw through a
# JavaScript stub, which made the wasm about 250 KB and the js about 20 KB larger.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Standard headers the toolchain's libc++ lacks (<coroutine>, floating-point <charconv>)
# and epoxy's GL header, ahead of the library's own.
include_directories(BEFORE "${PROJECT_SOURCE_DIR}/src/platform/compat/web")

include(cmake/WebDependencies.cmake)
