# Fails when a source includes a header from a folder above its own in the library
# order (or a sibling module's):
#   platform -> core -> colour -> datafile/exchange -> widgets -> instruments,
#   datawindow, profiler, communication, workflow, appengine -> model -> app, configtool
# The shared widgets (custom labels, frozen-column table, progress dialog, name editor)
# sit below the modules so that every module's window uses the same ones.
# Every target sees the repository root on its include path, so only this check keeps
# the direction. Run as a test:
#   cmake -DQS_SOURCE_DIR=<repository> -P cmake/check_include_order.cmake
# tests/ and bench/ are exempt: a test may reach whatever it tests.
cmake_minimum_required(VERSION 3.18)
if(NOT QS_SOURCE_DIR)
  message(FATAL_ERROR "QS_SOURCE_DIR not set")
endif()

# The folders each folder may include from (its own always included).
set(engines platform core colour datafile exchange)
set(modules instruments datawindow profiler communication workflow appengine)
set(allowed_platform platform)
set(allowed_core core platform)
set(allowed_colour colour core platform)
set(allowed_datafile datafile exchange colour core platform)
set(allowed_exchange ${allowed_datafile})
set(allowed_widgets widgets ${allowed_datafile})
foreach(m ${modules})
  set(allowed_${m} ${m} ${allowed_widgets})
endforeach()
set(allowed_model model ${engines} widgets ${modules})
set(allowed_app app model ${engines} widgets ${modules})
set(allowed_configtool configtool model ${engines} widgets ${modules})
set(allowed_resources resources platform core)
set(known ${engines} widgets ${modules} model app configtool resources)

# The table key of a path below the repository root: its first folder.
function(layer_of path out)
  string(REGEX REPLACE "/.*" "" first "${path}")
  set(${out} ${first} PARENT_SCOPE)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/qs_source_files.cmake)
qs_source_files(sources ${known})

set(violations 0)
foreach(source ${sources})
  layer_of("${source}" from)
  file(STRINGS ${QS_SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
  foreach(line ${includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" target "${line}")
    layer_of("${target}" to)
    if(NOT to IN_LIST known)
      continue()
    endif()
    if(NOT to IN_LIST allowed_${from})
      message("${source}: includes \"${target}\": ${from} may not include from ${to}")
      math(EXPR violations "${violations} + 1")
    endif()
  endforeach()
endforeach()

list(LENGTH sources count)
if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) against the library order")
endif()
message(STATUS "Include order: ${count} sources, no include against the order")
