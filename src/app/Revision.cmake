# Writes BuildInfo.cpp from BuildInfo.cpp.in with the source revision of SOURCE_DIR, touching
# OUTPUT only when its text changes (so an unchanged revision relinks nothing).
#   cmake -DSOURCE_DIR=... -DINPUT=... -DOUTPUT=... -DNOUGHTS_VERSION=... -DNOUGHTS_APP_ID=... -P Revision.cmake
# A build outside a git checkout (a source tarball) takes NOUGHTS_REVISION from the environment,
# else says "unknown".
set(NOUGHTS_REVISION "$ENV{NOUGHTS_REVISION}")
if(NOUGHTS_REVISION STREQUAL "")
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${SOURCE_DIR} describe --always --dirty --abbrev=12
                    OUTPUT_VARIABLE NOUGHTS_REVISION OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET RESULT_VARIABLE failed)
    if(failed)
      set(NOUGHTS_REVISION "")
    endif()
  endif()
endif()
if(NOUGHTS_REVISION STREQUAL "")
  set(NOUGHTS_REVISION "unknown")
endif()
configure_file(${INPUT} ${OUTPUT}.new @ONLY)
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
