# Installing the game like a desktop game and packing it for Debian.
#   cmake --install build/release --prefix P   the executable, the menu entry, the icons (drawn at
#                                              build time by `noughts icons`), the software
#                                              centre's metainfo, the manual page, the licence
#   cpack --config build/release/CPackConfig.cmake   the .deb (./run.sh package does both)
# Everything goes under the prefix: no rule names an absolute path.
include(GNUInstallDirs)

set(NOUGHTS_RELEASE_DATE 2026-12-26)
set(NOUGHTS_SUMMARY "Noughts and crosses on boards of 3x3 to 9x9")
set(NOUGHTS_HOMEPAGE "https://noughts.org/" CACHE STRING "The game's home page")
set(NOUGHTS_SCREENSHOT_URL "https://noughts.org/screenshots" CACHE STRING
    "Where the software centre finds the screenshots that ./run.sh package makes")
set(NOUGHTS_CONTACT "The noughts developers <developers@noughts.org>" CACHE STRING
    "The package's maintainer")

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(staged ${PROJECT_BINARY_DIR}/packaging)

configure_file(${packaging}/noughts.desktop.in ${staged}/${NOUGHTS_APP_ID}.desktop @ONLY)
configure_file(${packaging}/noughts.metainfo.xml.in ${staged}/${NOUGHTS_APP_ID}.metainfo.xml @ONLY)
configure_file(${packaging}/noughts.6.in ${staged}/noughts.6 @ONLY)

# Debian's copyright file in its machine-readable form, around the licence's own text.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence_text)
string(STRIP "${licence_text}" licence_text)
string(REGEX REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REPLACE "\n" "\n " licence_text "${licence_text}")
configure_file(${packaging}/copyright.in ${staged}/copyright @ONLY)

# The icons and the compressed manual page are made by the build, so an install only copies.
# `noughts icons` knows the sizes (AppIcon::kSizes); a stamp stands for the folder it fills.
set(icon_dir ${staged}/icons)
add_custom_command(OUTPUT ${staged}/icons.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${icon_dir}
  # A sanitized build must not fail on the system libraries' leaks at exit (tests/lsan.supp).
  COMMAND ${CMAKE_COMMAND} -E env LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp
          $<TARGET_FILE:noughts> icons ${icon_dir}
  COMMAND ${CMAKE_COMMAND} -E touch ${staged}/icons.stamp
  DEPENDS noughts
  COMMENT "Drawing the icons"
  VERBATIM)
add_custom_command(OUTPUT ${staged}/noughts.6.gz
  COMMAND gzip -9 -n -f -k ${staged}/noughts.6
  DEPENDS ${staged}/noughts.6
  VERBATIM)
add_custom_target(noughts_desktop_files ALL DEPENDS ${staged}/icons.stamp ${staged}/noughts.6.gz)

install(TARGETS noughts RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${staged}/${NOUGHTS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${icon_dir}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${staged}/${NOUGHTS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${staged}/noughts.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${staged}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(${packaging}/Package.cmake)
