# Fails when module code links or calls by name, which the compiler cannot check:
# QMetaObject::invokeMethod with a method name string, SIGNAL()/SLOT() strings,
# inherits() scans and meta-method look-ups by name. Modules reach each other
# through the typed interfaces in core/ that the model connects with member-function
# pointers. Run as a test:
#   cmake -DQS_SOURCE_DIR=<repository> -P cmake/check_typed_links.cmake
# tests/ and bench/ are exempt: a test may reach whatever it tests.
#
# Also banned everywhere in module code:
# - slots named on_<object>_<signal> and connectSlotsByName: a form's widgets are
#   connected by the window with member-function pointers, never by their object names
#   (forms are compiled without auto-connection);
# - comparisons with a translated text (== tr(...), != tr(...), tr(...) == ...,
#   likewise QCoreApplication::translate): a decision is taken on a state, an index or a
#   flag, the text is only shown.
# Banned in the code that joins the modules (model/, app/): findChild by object name
# (findChild<T>("name"), findChild<T>(QStringLiteral("name"))). A window may look up
# the children it made itself; nobody else reaches into a window by its widgets' names.
#
# To check another folder (the fixtures under tests/typedlinks/), give it as
#   -DQS_SCAN_DIR=<folder>
# Every .h and .cpp below it is read as if the folder were the repository: its first
# level names the module folder (e.g. <folder>/model/x.cpp is joining code).
cmake_minimum_required(VERSION 3.18)
if(NOT QS_SOURCE_DIR AND NOT QS_SCAN_DIR)
  message(FATAL_ERROR "QS_SOURCE_DIR not set")
endif()

set(folders core colour datafile exchange widgets appengine instruments datawindow profiler communication
            workflow model app configtool)
# The folders whose code joins the modules.
set(joining_folders model app)
# What a by-name link or call looks like in the source (the name of a method as text).
set(patterns
  "invokeMethod\\([^,;)]*,[ \t\r\n]*\""
  "[^A-Za-z0-9_]SIGNAL\\("
  "[^A-Za-z0-9_]SLOT\\("
  "[^A-Za-z0-9_]inherits\\("
  "indexOf(Method|Signal|Slot)\\("
  # Auto-connection by object name.
  "[^A-Za-z0-9_]void[ \t]+on_[A-Za-z0-9]+_[A-Za-z0-9]+[ \t]*\\("
  "connectSlotsByName"
  # Decisions on translated text.
  "[=!]=[ \t\r\n]*([A-Za-z_][A-Za-z0-9_]*::)?tr\\("
  "[=!]=[ \t\r\n]*QCoreApplication::translate\\("
  "[^A-Za-z0-9_]tr\\(\"[^\"]*\"\\)[ \t\r\n]*[=!]=")
# Only in the joining folders: a widget looked up by its object name.
set(joining_patterns
  "findChild<[^>;]*>[ \t\r\n]*\\([ \t\r\n]*(QStringLiteral\\([ \t\r\n]*|QLatin1String\\([ \t\r\n]*)?\"")

if(QS_SCAN_DIR)
  set(root ${QS_SCAN_DIR})
  file(GLOB_RECURSE sources RELATIVE ${root} ${root}/*.h ${root}/*.cpp)
  list(SORT sources)
else()
  set(root ${QS_SOURCE_DIR})
  include(${CMAKE_CURRENT_LIST_DIR}/qs_source_files.cmake)
  qs_source_files(sources ${folders})
endif()

# Counts and names each hit of the patterns in a source's text.
function(report_hits source text what)
  foreach(pattern ${ARGN})
    string(REGEX MATCHALL "${pattern}" found "${text}")
    foreach(hit ${found})
      string(REGEX REPLACE "[\r\n]+" " " hit "${hit}")
      message("${source}: ${what}: ${hit}")
      math(EXPR violations "${violations} + 1")
    endforeach()
  endforeach()
  set(violations ${violations} PARENT_SCOPE)
endfunction()

set(violations 0)
foreach(source ${sources})
  file(READ ${root}/${source} text)
  report_hits(${source} "${text}" "link or call by name" ${patterns})
  string(REGEX REPLACE "/.*" "" folder "${source}")
  if(folder IN_LIST joining_folders)
    report_hits(${source} "${text}" "widget looked up by object name" ${joining_patterns})
  endif()
endforeach()

list(LENGTH sources count)
if(violations GREATER 0)
  message(FATAL_ERROR "${violations} link(s) or call(s) by name in module code")
endif()
message(STATUS "Typed links: ${count} sources, no link or call by name")
