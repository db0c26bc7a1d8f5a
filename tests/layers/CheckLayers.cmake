# Fails when a file under SRC includes a header of a layer it may not reach:
#   cmake -DSRC=<dir> -P CheckLayers.cmake
# Linking alone cannot catch this: a header-only include of a higher layer compiles and links
# as long as the include root is shared. The table lists, for each layer (the first one or two
# folders of a path), the layers its files may include besides their own; an entry may also be one
# header, where a layer reaches only that much of another.
cmake_minimum_required(VERSION 3.25)
set(engine_core engine/core engine/services engine/store)
set(engine_all ${engine_core} engine/ui engine/backend)
set(allowed_engine/core ${engine_core})
set(allowed_engine/services ${engine_core})
set(allowed_engine/store ${engine_core})
set(allowed_engine/ui ${engine_all})
set(allowed_engine/backend ${engine_all})
# The computer opponent links the engine's base alone: the log, the random service, number text.
set(engine_base engine/services/Log.h engine/services/Random.h engine/services/FloatText.h)
# Inside the AI: the evaluation boards below the strategies, both below the search engine; the
# master engine stands apart from all three. The folder's own files (the grid, the tiles, the
# heuristic engines' base, the registry) may reach any of them.
set(ai_all ai ai/eval ai/strategy ai/minmax ai/master)
set(allowed_ai ${ai_all} ${engine_base})
set(allowed_ai/eval ai/eval ai ${engine_base})
set(allowed_ai/strategy ai/strategy ai/eval ai ${engine_base})
set(allowed_ai/minmax ai/minmax ai/strategy ai/eval ai ${engine_base})
set(allowed_ai/master ai/master ai ${engine_base})
set(allowed_match match ${ai_all} ${engine_core})
set(allowed_data data ${allowed_match})
set(allowed_promo promo ${allowed_data})
set(allowed_ads ads ${allowed_promo} ${engine_all})
set(allowed_ui ui ${allowed_ads} ${engine_all})
set(allowed_app/scene app/scene ${allowed_ui})
set(allowed_app/headless app/headless ${allowed_app/scene})
set(allowed_app/tools app/tools ${allowed_app/scene})
set(allowed_app app app/headless app/tools ${allowed_app/scene})

# engine/, ai/ and app/ are split by their subfolders; the other layers are one folder each.
function(layer_of path out)
  string(REGEX MATCH "^(engine|ai|app)/[^/]+/" sub "${path}")
  if(sub)
    string(REGEX REPLACE "/$" "" sub "${sub}")
    set(${out} "${sub}" PARENT_SCOPE)
  else()
    string(REGEX MATCH "^[^/]+" top "${path}")
    set(${out} "${top}" PARENT_SCOPE)
  endif()
endfunction()

if(NOT SRC OR NOT IS_ABSOLUTE "${SRC}")
  message(FATAL_ERROR "usage: cmake -DSRC=<absolute source root> -P CheckLayers.cmake")
endif()
# Each layer has its own namespace (noughts::engine, noughts::ai; the game's layers declare theirs
# inline, noughts::match and the others, so their code names what lies below plainly): nothing of
# theirs is put straight into noughts. Only app/ may open the plain namespace.
set(namespaced engine ai match data promo ads ui)

file(GLOB_RECURSE files RELATIVE "${SRC}" "${SRC}/*.h" "${SRC}/*.cpp")
set(climbs 0)
foreach(file IN LISTS files)
  layer_of("${file}" from)
  string(REGEX MATCH "^[^/]+" top "${file}")
  if(top IN_LIST namespaced)
    file(STRINGS "${SRC}/${file}" plain REGEX "^namespace noughts {")
    if(plain)
      message(SEND_ERROR "${file}: opens the plain namespace noughts; the ${top} layer has its own")
      math(EXPR climbs "${climbs} + 1")
    endif()
  endif()
  file(STRINGS "${SRC}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" header "${line}")
    if(NOT header MATCHES "/")
      continue()  # a file beside it
    endif()
    layer_of("${header}" to)
    # Inside the screens' layer the controller is reached through its face (ui/Navigation.h);
    # only the controller itself and the scene that builds it see its header.
    if(header STREQUAL "ui/GameContrl.h" AND from STREQUAL "ui" AND NOT file MATCHES "^ui/GameContrl\\.")
      message(SEND_ERROR "${file}: includes \"${header}\": a screen reaches the controller through ui/Navigation.h")
      math(EXPR climbs "${climbs} + 1")
    endif()
    if(NOT to IN_LIST allowed_${from} AND NOT header IN_LIST allowed_${from})
      message(SEND_ERROR "${file}: includes \"${header}\": ${from} may not reach ${to}")
      math(EXPR climbs "${climbs} + 1")
    endif()
  endforeach()
endforeach()
list(LENGTH files count)
if(climbs GREATER 0)
  message(FATAL_ERROR "${climbs} include(s) climb a layer")
endif()
message(STATUS "${count} files, every include within its layer's reach")
