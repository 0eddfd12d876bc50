# Fails when module code wires itself to its neighbours other than through the
# interfaces the model hands out (CModel::interfaces and their accessors in core/):
#   - a findChild of a core interface type (the model's launcher, shell, neighbours or
#     dialogs, a data window's hand-over) instead of its accessor;
#   - a function-pointer member on CModel (core/cmodel.h) instead of an interface;
#   - a registry of interface objects per model (ModelRegistry);
#   - a module writing the workflow's step status itself instead of reporting it;
#   - a step outcome reported (WorkflowState::reportStepStatus) from anywhere but the
#     code that runs the workflow's steps (step_reporters below): an engine or a dialog
#     returns its result, and the module that owns the step reports the outcome;
#   - the model reading a module window's widget by object name.
# Run as a test:
#   cmake -DQS_SOURCE_DIR=<repository> -P cmake/check_wiring.cmake
# -DQS_WIRING_DIR=<folder> scans that folder instead, laid out as the repository
# (tests/wiring/ holds one such folder per kind of violation). tests/ and bench/ are
# exempt: a test may reach whatever it tests.
cmake_minimum_required(VERSION 3.18)
if(QS_WIRING_DIR)
  set(QS_SOURCE_DIR ${QS_WIRING_DIR})
endif()
if(NOT QS_SOURCE_DIR)
  message(FATAL_ERROR "QS_SOURCE_DIR not set")
endif()

set(folders platform core colour datafile exchange widgets appengine instruments datawindow profiler
            communication workflow model app configtool)
set(interfaces ModuleLauncher ModuleShell ModuleObject MeasureHandOver MeasureNeighbours MeasureWindowAccess
               DataWindowNeighbours ProfileBuildState WindowDialogs WorkflowState DataWindowState ChartViewState
               SettingsAccess)
list(JOIN interfaces "|" interfaceAlternatives)

# Every kind: a name for the message and the pattern it is found by.
set(kinds findchild_interface model_registry status_write)
set(findchild_interface_pattern "findChild<[ \t]*(${interfaceAlternatives})[ \t]*\\*")
set(model_registry_pattern "[^A-Za-z0-9_]ModelRegistry[^A-Za-z0-9_]")
set(status_write_pattern "(workflowState|workflow)[ \t]*->[ \t]*status[ \t]*([-+*/|&]?=[^=]|\\+\\+|--)")
# Only in core/cmodel.h: a member "Result (*name)(...)".
set(function_pointer_pattern "\\([ \t]*\\*[ \t]*[A-Za-z_][A-Za-z0-9_]*[ \t]*\\)[ \t]*\\(")
# Only in model/: a findChild by object name.
set(widget_by_name_pattern "findChild<[^>]*>[ \t]*\\([ \t]*(QStringLiteral|QLatin1String|QString)?[ \t(]*\"")

# Only in the code that runs the workflow's steps: reporting a step's outcome. That is the
# engine itself, the model's side of the step interfaces (core/workflowsteps.h), and per
# module the one file where its window runs the steps those interfaces start: the
# instrument window (Device), the data window's workflow part (Measure, File, Analyze,
# and the ends of those steps), the profiler window (Profiler) and the communication
# module's workflow accessors (Upload, Print). Everything else returns its result.
set(step_reporters
  "^workflow/cqsworkflow(_[a-z]+)?\\.cpp$"
  "^model/workflowmodules\\.cpp$"
  "^instruments/cqsmeasurewindow\\.cpp$"
  "^datawindow/frame/cqsvisualizewindow_workflow\\.cpp$"
  "^profiler/cqsprofilerwindow\\.cpp$"
  "^communication/communicationsettings\\.cpp$")
set(step_outcome_pattern "(->|\\.)[ \t]*reportStepStatus[ \t]*\\(")

if(QS_WIRING_DIR AND NOT IS_DIRECTORY ${QS_WIRING_DIR})
  message(FATAL_ERROR "No folder ${QS_WIRING_DIR}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/qs_source_files.cmake)
qs_source_files(sources ${folders})

set(violations 0)
function(report source kind hit)
  string(REGEX REPLACE "[\r\n]+" " " hit "${hit}")
  message("${source}: ${kind}: ${hit}")
endfunction()
foreach(source ${sources})
  file(READ ${QS_SOURCE_DIR}/${source} text)
  set(checks ${kinds})
  if(source STREQUAL "core/cmodel.h")
    list(APPEND checks function_pointer)
  endif()
  if(source MATCHES "^model/")
    list(APPEND checks widget_by_name)
  endif()
  set(reporter FALSE)
  foreach(allowed ${step_reporters})
    if(source MATCHES "${allowed}")
      set(reporter TRUE)
    endif()
  endforeach()
  if(NOT reporter)
    list(APPEND checks step_outcome)
  endif()
  foreach(kind ${checks})
    string(REGEX MATCHALL "${${kind}_pattern}" found "${text}")
    foreach(hit ${found})
      report(${source} ${kind} "${hit}")
      math(EXPR violations "${violations} + 1")
    endforeach()
  endforeach()
endforeach()

list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "No sources under ${QS_SOURCE_DIR}")
endif()
if(violations GREATER 0)
  message(FATAL_ERROR "${violations} wiring violation(s) in module code")
endif()
message(STATUS "Wiring: ${count} sources, every module wired through the model's interfaces")
