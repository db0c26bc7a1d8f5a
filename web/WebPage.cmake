# The browser build of `noughts`: BrowserPlay.cpp, the fonts packaged with the page, and the
# static site (web/make-site.py) in build/web/site: the page, this build's files under
# content-hashed names, the manifest and icons, the service worker, precompressed copies.
target_sources(noughts PRIVATE BrowserPlay.cpp)
target_link_libraries(noughts PRIVATE noughts_engine)

# Debian's own python, whose fontTools (python3-fonttools) subsets the fonts.
set(host_python /usr/bin/python3)
set(fonts /usr/share/fonts/truetype/dejavu)
set(font_dir ${CMAKE_CURRENT_BINARY_DIR}/fonts)
# The glyphs the game draws: Latin with its accents, general punctuation, arrows, a few signs.
set(font_glyphs "U+0020-007E,U+00A0-017F,U+0192,U+02C6-02DD,U+2010-2027,U+2030-203A,U+2044,U+20AC,U+2122,U+2190-2195,U+2212,U+2605-2606,U+2713-2717,U+FFFD")
set(subset_fonts)
foreach(face DejaVuSans DejaVuSans-Bold)
  if(NOT EXISTS ${fonts}/${face}.ttf)
    message(FATAL_ERROR "${fonts}/${face}.ttf is missing: install fonts-dejavu-core")
  endif()
  add_custom_command(OUTPUT ${font_dir}/${face}.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${font_dir}
    COMMAND ${host_python} -m fontTools.subset ${fonts}/${face}.ttf --unicodes=${font_glyphs}
            --output-file=${font_dir}/${face}.ttf
    DEPENDS ${fonts}/${face}.ttf
    COMMENT "Subsetting ${face} to the game's glyphs" VERBATIM)
  list(APPEND subset_fonts ${font_dir}/${face}.ttf)
endforeach()
add_custom_target(noughts_web_fonts DEPENDS ${subset_fonts})
add_dependencies(noughts noughts_web_fonts)

target_link_options(noughts PRIVATE
  # Smallest code: binaryen's size passes over the whole module, minified JavaScript.
  -Oz
  # web: the page; worker: the copy of the game that judges a review (engine::WorkerJobs).
  -sENVIRONMENT=web,worker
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
  "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${NOUGHTS_WEB_FONT_DIR}/DejaVuSans.ttf"
  "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${NOUGHTS_WEB_FONT_DIR}/DejaVuSans-Bold.ttf")
set_property(TARGET noughts APPEND PROPERTY LINK_DEPENDS ${subset_fonts})

# The site, made again when the build or the page, the worker or the site script changed:
# cmake --build --preset web --target noughts_web_site (./run.sh web does).
set(site_dir ${CMAKE_BINARY_DIR}/site)
add_custom_command(OUTPUT ${site_dir}/index.html
  COMMAND ${host_python} ${PROJECT_SOURCE_DIR}/web/make-site.py $<TARGET_FILE_DIR:noughts>
          ${PROJECT_SOURCE_DIR}/web ${site_dir}
  DEPENDS noughts ${PROJECT_SOURCE_DIR}/web/index.html ${PROJECT_SOURCE_DIR}/web/sw.js
          ${PROJECT_SOURCE_DIR}/web/make-site.py
  COMMENT "Making the static site in ${site_dir}" VERBATIM)
add_custom_target(noughts_web_site ALL DEPENDS ${site_dir}/index.html)
