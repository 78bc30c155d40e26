# The browser's game: pastamill.js with pastamill.wasm and pastamill.data (the assets and
# the font, preloaded into the module's file system). The page around it is in web/.
add_executable(pastamill ${CMAKE_CURRENT_SOURCE_DIR}/web/BrowserMain.cpp)
target_link_libraries(pastamill PRIVATE pm_app)
set_target_properties(pastamill PROPERTIES SUFFIX ".js")

# The font is looked up where Debian keeps it, so it is preloaded at that same path.
set(pm_web_font /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
if(NOT EXISTS ${pm_web_font})
  message(FATAL_ERROR "${pm_web_font} is missing: install fonts-dejavu-core")
endif()
file(GLOB_RECURSE pm_web_assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)

target_link_options(pastamill PRIVATE
  -sENVIRONMENT=web
  # One factory, createPastamill(), instead of the runtime's many globals on the page.
  -sMODULARIZE=1 -sEXPORT_NAME=createPastamill
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  # The game uses core WebGL 2 only; switching on every extension the browser offers costs
  # two waits on the GPU process per extension, on the way to the first frame.
  -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  # SDL's audio calls these from its JavaScript side; a file, since '$' does not survive
  # the build tool's quoting.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/web/library-functions.json
  -sEXPORTED_FUNCTIONS=_main,_pm_page_visible,_pm_frames_run
  -lidbfs.js
  # SHELL: keeps each pair together; CMake would otherwise drop the repeated flag.
  "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${pm_web_font}@${pm_web_font}")
set_property(TARGET pastamill APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/pre.js ${pm_web_assets})
