# qs_folder_sources(<var> <folder>): the sources of one folder (not its subfolders).
function(qs_folder_sources var folder)
  file(GLOB srcs CONFIGURE_DEPENDS
    ${folder}/*.cpp
    ${folder}/*.h
    ${folder}/*.ui
    ${folder}/*.qrc)
  set(${var} ${srcs} PARENT_SCOPE)
endfunction()

# qs_add_library(<name> [LIBS <targets...>] [EXCLUDE <files...>] [SOURCES <files...>]
#                [FOLDERS <subfolders...>])
# One static library from the sources of the current folder (not its subfolders) and
# of the FOLDERS named (relative to the current folder): a class whose sources span
# several folders is one library, the folders stay as the layout of the subsystem.
# Every target sees the repository root on its include path, so includes name
# their folder: #include "core/cmodel.h". The include-order check (cmake/
# check_include_order.cmake, a test) keeps those includes running one way.
function(qs_add_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES;EXCLUDE;FOLDERS" ${ARGN})
  qs_folder_sources(srcs ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(folder ${ARG_FOLDERS})
    qs_folder_sources(more ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
    list(APPEND srcs ${more})
  endforeach()
  foreach(ex ${ARG_EXCLUDE})
    list(REMOVE_ITEM srcs ${CMAKE_CURRENT_SOURCE_DIR}/${ex})
  endforeach()
  add_library(${name} STATIC ${srcs} ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
endfunction()

# qs_add_test(<name> [LIBS <targets...>] [GUI] [GROUPS <label=function|function:data tag>...])
# One Qt Test executable from the tst_*.cpp (and helpers) of the current folder.
# Fixtures lie in data/ beside the test; QS_TEST_DATA names that folder.
function(qs_add_test name)
  cmake_parse_arguments(ARG "GUI" "" "LIBS;SOURCES;GROUPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${srcs} ${ARG_SOURCES})
  # Every test links the same Qt modules, so that all of them can use the one
  # precompiled test header (qs_test_pch, tests/CMakeLists.txt): QtTest's headers
  # depend on which Qt modules a target links.
  target_link_libraries(${name} PRIVATE Qt5::Test Qt5::Widgets Qt5::Xml Qt5::Network ${ARG_LIBS})
  if(TARGET qs_test_pch)
    target_precompile_headers(${name} REUSE_FROM qs_test_pch)
  endif()
  target_compile_definitions(${name} PRIVATE
    QS_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    QS_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QS_RESOURCES_DIR="${QS_RESOURCES_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # A slow program runs as several ctest entries, one per group of its test functions
  # or data rows ("label=functionA|functionB:data tag"), so that ctest runs the groups
  # side by side; ${name}_groups fails when a test function or data row is in no group
  # or a group names one the program lacks.
  set(tests)
  if(ARG_GROUPS)
    set(grouped)
    foreach(group IN LISTS ARG_GROUPS)
      string(REGEX MATCH "^([A-Za-z0-9_]+)=(.+)$" matched "${group}")
      if(NOT matched)
        message(FATAL_ERROR "${name}: test group \"${group}\" is not label=function|function:data tag")
      endif()
      string(REPLACE "|" ";" functions "${CMAKE_MATCH_2}")
      list(APPEND grouped ${functions})
      add_test(NAME ${name}_${CMAKE_MATCH_1} COMMAND ${name} ${functions})
      list(APPEND tests ${name}_${CMAKE_MATCH_1})
    endforeach()
    string(REPLACE ";" "|" grouped "${grouped}")
    add_test(NAME ${name}_groups COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${name}> "-DGROUPED=${grouped}"
             -P ${PROJECT_SOURCE_DIR}/cmake/QsCheckTestGroups.cmake)
  else()
    add_test(NAME ${name} COMMAND ${name})
    list(APPEND tests ${name})
  endif()
  # Each test gets a home of its own: tests run in parallel, and the data root and
  # Qt's test-mode folders lie below the home. The simulated person stays away from the
  # instruments unless a test asks for it. Qt Test's own ceiling for one test function
  # (5 minutes) is raised to the test's: a long analysis on a loaded build machine
  # may need more, and a test never waits for the ceiling.
  foreach(test IN LISTS tests)
    set(home ${CMAKE_BINARY_DIR}/testhome/${test})
    file(MAKE_DIRECTORY ${home})
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QS_SIM_PERSON=off;QS_RESOURCES_DIR=${QS_RESOURCES_DIR};HOME=${home};XDG_DATA_HOME=${home}/.local/share;XDG_CONFIG_HOME=${home}/.config;XDG_CACHE_HOME=${home}/.cache;QTEST_FUNCTION_TIMEOUT=900000"
      TIMEOUT 900)
  endforeach()
endfunction()

# qs_add_bench(<name> [LIBS <targets...>]): a Google Benchmark program, built, never run by the tests.
function(qs_add_bench name)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LIBS})
  target_compile_definitions(${name} PRIVATE QS_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# Adds every subfolder of the current folder that has a CMakeLists.txt.
function(qs_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# Precompiled headers by target family. The Qt and standard headers are most of what
# each source costs to compile; a library of several sources parses them once.
# Engines (no Widgets):
set(QS_ENGINE_PCH
  <QByteArray> <QDataStream> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap> <QObject>
  <QString> <QStringList> <QVector> <QXmlStreamReader> <QDomDocument>
  <algorithm> <cmath> <cstring> <memory> <vector>)
# Windows (Qt Widgets on top of the engines' set):
set(QS_WINDOW_PCH ${QS_ENGINE_PCH}
  <QAction> <QDialog> <QLabel> <QMainWindow> <QWidget>)
function(qs_precompile target family)
  if(family STREQUAL "engine")
    target_precompile_headers(${target} PRIVATE ${QS_ENGINE_PCH})
  elseif(family STREQUAL "window")
    target_precompile_headers(${target} PRIVATE ${QS_WINDOW_PCH})
  else()
    message(FATAL_ERROR "qs_precompile: unknown family ${family}")
  endif()
endfunction()
