# Fails when module code links or calls by name, which the compiler cannot check:
# QMetaObject::invokeMethod with a method name string, SIGNAL()/SLOT() strings,
# inherits() scans and meta-method look-ups by name. Modules reach each other
# through the typed interfaces in core/ that the model connects with member-function
# pointers. Run as a test:
#   cmake -DQS_SOURCE_DIR=<repository> -P cmake/check_typed_links.cmake
# tests/ and bench/ are exempt: a test may reach whatever it tests.
cmake_minimum_required(VERSION 3.18)
if(NOT QS_SOURCE_DIR)
  message(FATAL_ERROR "QS_SOURCE_DIR not set")
endif()

set(folders core colour datafile exchange widgets appengine instruments datawindow profiler communication
            workflow model app configtool)
# What a by-name link or call looks like in the source (the name of a method as text).
set(patterns
  "invokeMethod\\([^,;)]*,[ \t\r\n]*\""
  "[^A-Za-z0-9_]SIGNAL\\("
  "[^A-Za-z0-9_]SLOT\\("
  "[^A-Za-z0-9_]inherits\\("
  "indexOf(Method|Signal|Slot)\\(")

include(${CMAKE_CURRENT_LIST_DIR}/qs_source_files.cmake)
qs_source_files(sources ${folders})

set(violations 0)
foreach(source ${sources})
  file(READ ${QS_SOURCE_DIR}/${source} text)
  foreach(pattern ${patterns})
    string(REGEX MATCHALL "${pattern}" found "${text}")
    foreach(hit ${found})
      string(REGEX REPLACE "[\r\n]+" " " hit "${hit}")
      message("${source}: link or call by name: ${hit}")
      math(EXPR violations "${violations} + 1")
    endforeach()
  endforeach()
endforeach()

list(LENGTH sources count)
if(violations GREATER 0)
  message(FATAL_ERROR "${violations} link(s) or call(s) by name in module code")
endif()
message(STATUS "Typed links: ${count} sources, no link or call by name")
