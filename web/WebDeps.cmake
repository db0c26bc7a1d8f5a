# The browser build's libraries under the names the desktop build finds them by: SDL2 and its
# companions, freetype, libpng, zlib and SQLite from web/build-deps.sh (a cache outside the
# clone, NOUGHTS_WEB_DEPS), the header-only ones (nlohmann-json, CLI11) from the system.
# Their place is keyed by what the script builds: an edit of it means other libraries.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/build-deps.sh)
if(NOT NOUGHTS_WEB_DEPS)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/web/build-deps.sh --print-prefix
                  OUTPUT_VARIABLE NOUGHTS_WEB_DEPS OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
if(NOT EXISTS "${NOUGHTS_WEB_DEPS}/.complete")
  message(FATAL_ERROR "the browser build's libraries are not in ${NOUGHTS_WEB_DEPS}: "
                      "run web/build-deps.sh (or ./run.sh web)")
endif()
set(deps ${NOUGHTS_WEB_DEPS})

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
# -I, not -isystem: emcc puts its own SDL 1.3 headers on the system path, which must not win.
set_target_properties(PkgConfig::SDL2 PROPERTIES IMPORTED_NO_SYSTEM TRUE)
target_include_directories(PkgConfig::SDL2 INTERFACE ${deps}/include/SDL2 ${deps}/include)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  ${deps}/lib/libSDL2_ttf.a ${deps}/lib/libSDL2_image.a ${deps}/lib/libSDL2_mixer.a
  ${deps}/lib/libSDL2.a ${deps}/lib/libfreetype.a ${deps}/lib/libpng.a ${deps}/lib/libz.a)

add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 INTERFACE ${deps}/include)
target_link_libraries(SQLite::SQLite3 INTERFACE ${deps}/lib/libsqlite3.a)

# Only these two folders of the system's headers, never /usr/include itself (its C library is
# not the browser build's).
set(host_include ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${host_include})
foreach(dir nlohmann CLI)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: install nlohmann-json3-dev and libcli11-dev")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${host_include}/${dir} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${host_include})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE ${host_include})

# One thread: nothing of ours starts one.
add_library(Threads::Threads INTERFACE IMPORTED)

# The game throws and catches (the command line, JSON): the browser build must too.
add_compile_options(-fexceptions)
# Our Coroutine.h maps the standard names onto this library's <experimental/coroutine> on purpose.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sDISABLE_EXCEPTION_CATCHING=0)

# Where the page's file system holds the fonts (web/WebPage.cmake packages them there).
set(NOUGHTS_WEB_FONT_DIR /fonts)
