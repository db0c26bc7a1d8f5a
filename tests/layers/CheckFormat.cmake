# Runs clang-format over every C++ file below src/, tests/, bench/ and fuzz/ as they are when the
# test runs (but those holding the browser build's JavaScript), and fails naming each file that
# is not in the project's format.
#   cmake -DROOT=<source root> -DCLANG_FORMAT=<clang-format> -P CheckFormat.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT OR NOT CLANG_FORMAT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source root> -DCLANG_FORMAT=<program> -P CheckFormat.cmake")
endif()
file(GLOB_RECURSE files RELATIVE "${ROOT}"
  "${ROOT}/src/*.cpp" "${ROOT}/src/*.h" "${ROOT}/tests/*.cpp" "${ROOT}/tests/*.h"
  "${ROOT}/bench/*.cpp" "${ROOT}/bench/*.h" "${ROOT}/fuzz/*.cpp")
# JavaScript written inside the browser build's EM_JS and EM_ASM macros is not C++: clang-format
# would break it (=== becomes == =), so files that hold any are left as they are.
set(checked "")
foreach(file IN LISTS files)
  file(STRINGS "${ROOT}/${file}" javascript REGEX "EM_JS|EM_ASM" LIMIT_COUNT 1)
  if(NOT javascript)
    list(APPEND checked "${file}")
  endif()
endforeach()
set(files ${checked})
# One run for all of them: clang-format names each place that is off.
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${files}
  WORKING_DIRECTORY "${ROOT}" RESULT_VARIABLE rc ERROR_VARIABLE report OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  string(REGEX MATCHALL "[^\n]*: error: code should be clang-formatted" places "${report}")
  list(TRANSFORM places REPLACE ":[0-9]+:[0-9]+: error: code should be clang-formatted" "")
  list(REMOVE_DUPLICATES places)
  foreach(file IN LISTS places)
    message(SEND_ERROR "${file}: not in the project's format (clang-format -i ${file})")
  endforeach()
  message(FATAL_ERROR "clang-format failed (${rc}) on the sources above")
endif()
