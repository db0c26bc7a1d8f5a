# The browser build of `noughts`: BrowserPlay.cpp, the fonts and scripts packaged with the page,
# and our page beside noughts.js, noughts.wasm and noughts.data in the build directory.
target_sources(noughts PRIVATE BrowserPlay.cpp)
target_link_libraries(noughts PRIVATE noughts_engine)

set(fonts /usr/share/fonts/truetype/dejavu)
foreach(face DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${fonts}/${face})
    message(FATAL_ERROR "${fonts}/${face} is missing: install fonts-dejavu-core")
  endif()
endforeach()

target_link_options(noughts PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFETCH=1
  -sFORCE_FILESYSTEM=1
  -lidbfs.js
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
  # SDL 2.26 calls these two from its JavaScript; from a file, as their names start with '$'.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/web/library-funcs.json
  # SHELL: keeps each flag with its file (CMake would fold the repeated flags into one).
  "SHELL:--preload-file ${fonts}/DejaVuSans.ttf@${NOUGHTS_WEB_FONT_DIR}/DejaVuSans.ttf"
  "SHELL:--preload-file ${fonts}/DejaVuSans-Bold.ttf@${NOUGHTS_WEB_FONT_DIR}/DejaVuSans-Bold.ttf"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/scripts@/scripts")
set_property(TARGET noughts APPEND PROPERTY LINK_DEPENDS
  ${PROJECT_SOURCE_DIR}/scripts/campaign-win.txt ${fonts}/DejaVuSans.ttf)

add_custom_command(TARGET noughts POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/web/index.html
          $<TARGET_FILE_DIR:noughts>/index.html)
