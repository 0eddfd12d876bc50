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
#   likewise QCoreApplication::translate), or with the English literal of one
#   (text() == QLatin1String("Status") where some code shows tr("Status")): a decision
#   is taken on a state, an index or a flag, the text is only shown.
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
# What a by-name link or call looks like in the source (the name of a method as text),
# by kind; a finding is reported as "<file>: <kind>: <text found>".
set(kinds invokemethod signal_macro slot_macro inherits meta_lookup autoconnect_slot connectslotsbyname
          translated_comparison)
set(invokemethod_patterns "invokeMethod\\([^,;)]*,[ \t\r\n]*\"")
set(signal_macro_patterns "[^A-Za-z0-9_]SIGNAL\\(")
set(slot_macro_patterns "[^A-Za-z0-9_]SLOT\\(")
set(inherits_patterns "[^A-Za-z0-9_]inherits\\(")
set(meta_lookup_patterns "indexOf(Method|Signal|Slot)\\(")
# Auto-connection by object name.
set(autoconnect_slot_patterns "[^A-Za-z0-9_]void[ \t]+on_[A-Za-z0-9]+_[A-Za-z0-9]+[ \t]*\\(")
set(connectslotsbyname_patterns "connectSlotsByName")
# Decisions on translated text.
set(translated_comparison_patterns
  "[=!]=[ \t\r\n]*([A-Za-z_][A-Za-z0-9_]*::)?tr\\("
  "[=!]=[ \t\r\n]*QCoreApplication::translate\\("
  "[^A-Za-z0-9_]tr\\(\"[^\"]*\"\\)[ \t\r\n]*[=!]=")
# Only in the joining folders: a widget looked up by its object name.
set(findchild_by_name_patterns
  "findChild<[^>;]*>[ \t\r\n]*\\([ \t\r\n]*(QStringLiteral\\([ \t\r\n]*|QLatin1String\\([ \t\r\n]*)?\"")

if(QS_SCAN_DIR)
  if(NOT IS_DIRECTORY ${QS_SCAN_DIR})
    message(FATAL_ERROR "No folder ${QS_SCAN_DIR}")
  endif()
  set(root ${QS_SCAN_DIR})
  file(GLOB_RECURSE sources RELATIVE ${root} ${root}/*.h ${root}/*.cpp)
  list(SORT sources)
else()
  set(root ${QS_SOURCE_DIR})
  include(${CMAKE_CURRENT_LIST_DIR}/qs_source_files.cmake)
  qs_source_files(sources ${folders})
endif()
list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "No sources under ${root}")
endif()

# Counts and names each hit of a kind's patterns in a source's text.
function(report_hits source text kind)
  foreach(pattern ${${kind}_patterns})
    string(REGEX MATCHALL "${pattern}" found "${text}")
    foreach(hit ${found})
      string(REGEX REPLACE "[\r\n]+" " " hit "${hit}")
      message("${source}: ${kind}: ${hit}")
      math(EXPR violations "${violations} + 1")
    endforeach()
  endforeach()
  set(violations ${violations} PARENT_SCOPE)
endfunction()

# The English texts that go through translation anywhere in module code: tr("..."),
# QCoreApplication::translate("context", "..."), QT_TR_NOOP and QT_TRANSLATE_NOOP. A
# comparison with one of them as a plain literal decides on what a person reads, which
# changes with the language just as a comparison with tr() itself.
set(translated_texts)
foreach(source ${sources})
  file(READ ${root}/${source} text)
  string(REGEX MATCHALL "([^A-Za-z0-9_]tr|QT_TR_NOOP)\\([ \t\r\n]*\"([^\"\\\\]|\\\\.)*\"[ \t\r\n]*[,)]" calls "${text}")
  string(REGEX MATCHALL "(translate|QT_TRANSLATE_NOOP)\\([ \t\r\n]*\"[^\"]*\"[ \t\r\n]*,[ \t\r\n]*\"([^\"\\\\]|\\\\.)*\"[ \t\r\n]*[,)]"
         contextCalls "${text}")
  foreach(call ${calls} ${contextCalls})
    string(REGEX MATCH "\"(([^\"\\\\]|\\\\.)*)\"[ \t\r\n]*[,)]$" literal "${call}")
    if(NOT CMAKE_MATCH_1 STREQUAL "")
      list(APPEND translated_texts "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()
# The forms' texts are translated too (uic wraps each in translate()), unless marked notr.
if(QS_SCAN_DIR)
  file(GLOB_RECURSE forms ${root}/*.ui)
else()
  set(form_globs)
  foreach(dir ${folders})
    list(APPEND form_globs ${root}/${dir}/*.ui)
  endforeach()
  file(GLOB_RECURSE forms ${form_globs})
endif()
foreach(form ${forms})
  file(READ ${form} text)
  string(REGEX MATCHALL "<string>[^<]+</string>" strings "${text}")
  foreach(entry ${strings})
    string(REGEX REPLACE "^<string>(.*)</string>$" "\\1" entry "${entry}")
    string(REPLACE "&lt;" "<" entry "${entry}")
    string(REPLACE "&gt;" ">" entry "${entry}")
    string(REPLACE "&quot;" "\\\"" entry "${entry}")
    string(REPLACE "&amp;" "&" entry "${entry}")
    list(APPEND translated_texts "${entry}")
  endforeach()
endforeach()
list(REMOVE_DUPLICATES translated_texts)

# What a widget shows (its text, title, tool tip, an item's or a tab's text) compared
# with == or != (on either side) to a literal, plain or wrapped in QLatin1String or
# QStringLiteral; reported when the literal is one of the translated texts. A key that
# merely spells the same word (an XML element "Data", a tool "Measure") is no shown
# text and stays allowed.
set(shown "(text|currentText|itemText|tabText|windowTitle|title|toolTip|statusTip|whatsThis|iconText|placeholderText|labelText)[ \t]*\\([^();]*\\)")
set(literal "(QLatin1String|QStringLiteral)?[ \t\r\n]*\\(?[ \t\r\n]*\"(([^\"\\\\]|\\\\.)*)\"[ \t\r\n]*\\)?")
function(report_translated_literals source text)
  string(REGEX MATCHALL "${shown}[ \t\r\n]*[=!]=[ \t\r\n]*${literal}" right "${text}")
  string(REGEX MATCHALL "${literal}[ \t\r\n]*[=!]=[ \t\r\n]*[A-Za-z0-9_>.-]*${shown}" left "${text}")
  foreach(hit ${right} ${left})
    string(REGEX MATCH "\"(([^\"\\\\]|\\\\.)*)\"" quoted "${hit}")
    set(compared "${CMAKE_MATCH_1}")
    if(NOT compared STREQUAL "" AND compared IN_LIST translated_texts)
      string(REGEX REPLACE "[\r\n]+" " " hit "${hit}")
      message("${source}: translated_literal: ${hit}")
      math(EXPR violations "${violations} + 1")
    endif()
  endforeach()
  set(violations ${violations} PARENT_SCOPE)
endfunction()

set(violations 0)
foreach(source ${sources})
  file(READ ${root}/${source} text)
  foreach(kind ${kinds})
    report_hits(${source} "${text}" ${kind})
  endforeach()
  report_translated_literals(${source} "${text}")
  string(REGEX REPLACE "/.*" "" folder "${source}")
  if(folder IN_LIST joining_folders)
    report_hits(${source} "${text}" findchild_by_name)
  endif()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} link(s) or call(s) by name in module code")
endif()
message(STATUS "Typed links: ${count} sources, no link or call by name")
