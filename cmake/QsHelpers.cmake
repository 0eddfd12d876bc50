# ccache caches a source compiled with a precompiled header only when told that the
# header's macros and time stamps need not be checked (its documented settings for
# precompiled headers); without them every such compile misses.
foreach(lang C CXX)
  set(launcher "${CMAKE_${lang}_COMPILER_LAUNCHER}")
  list(LENGTH launcher words)
  if(words EQUAL 1)
    get_filename_component(launcher_name "${launcher}" NAME)
    if(launcher_name STREQUAL "ccache")
      set(sloppiness "$ENV{CCACHE_SLOPPINESS}")
      if(sloppiness)
        string(APPEND sloppiness ",")
      endif()
      string(APPEND sloppiness "pch_defines,time_macros,include_file_mtime,include_file_ctime")
      set(CMAKE_${lang}_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=${sloppiness} ${launcher})
    endif()
  endif()
endforeach()

# Linking: every test program links most of the suite's static libraries; gold does
# that several times faster than the default linker (part of binutils, so always at hand
# where the compiler is). QS_LINKER chooses another (bfd, lld, mold) or, empty, the default.
set(QS_LINKER gold CACHE STRING "Linker the compiler is told to use (-fuse-ld=); empty for its default")
if(QS_LINKER)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=${QS_LINKER} QS_LINKER_WORKS_${QS_LINKER})
  if(QS_LINKER_WORKS_${QS_LINKER})
    add_link_options(-fuse-ld=${QS_LINKER})
  endif()
endif()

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
  # The Qt headers are most of what a source costs to compile: a library of several
  # sources parses them once, in a precompiled header that fits the Qt modules it links.
  set(cpps ${srcs} ${ARG_SOURCES})
  list(FILTER cpps INCLUDE REGEX "\\.cpp$")
  # The replacement layers (platform/) stand for closed SDKs, partly in plain C++:
  # there only the sources that include Qt themselves get Qt's headers, which would
  # take words such as "slots" from the others.
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^platform(/|$)")
    set(plain ${cpps})
    list(FILTER cpps INCLUDE REGEX "^$")
    foreach(cpp ${plain})
      file(STRINGS ${cpp} qt_includes REGEX "^#[ \t]*include[ \t]*<Q[A-Za-z]+>" LIMIT_COUNT 1)
      if(qt_includes)
        list(APPEND cpps ${cpp})
      else()
        set_source_files_properties(${cpp} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
      endif()
    endforeach()
  endif()
  list(LENGTH cpps count)
  if(count GREATER_EQUAL 3)
    qs_precompile(${name} auto)
  endif()
endfunction()

# qs_add_test_groups(<name> <out> COMMAND <command...> GROUPS <label=function|function:data tag>...)
# A slow program runs as several ctest entries, one per group of its test functions
# or data rows ("label=functionA|functionB:data tag"), each the command followed by
# its group's entries, so that ctest runs the groups side by side; <out> receives their
# names. ${name}_groups fails when a test function or data row is in no group or a
# group names one the program lacks.
function(qs_add_test_groups name out)
  cmake_parse_arguments(ARG "" "" "COMMAND;GROUPS" ${ARGN})
  set(tests)
  set(grouped)
  foreach(group IN LISTS ARG_GROUPS)
    string(REGEX MATCH "^([A-Za-z0-9_]+)=(.+)$" matched "${group}")
    if(NOT matched)
      message(FATAL_ERROR "${name}: test group \"${group}\" is not label=function|function:data tag")
    endif()
    string(REPLACE "|" ";" functions "${CMAKE_MATCH_2}")
    list(APPEND grouped ${functions})
    add_test(NAME ${name}_${CMAKE_MATCH_1} COMMAND ${ARG_COMMAND} ${functions})
    list(APPEND tests ${name}_${CMAKE_MATCH_1})
  endforeach()
  string(REPLACE ";" "|" grouped "${grouped}")
  add_test(NAME ${name}_groups COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${name}> "-DGROUPED=${grouped}"
           -P ${PROJECT_SOURCE_DIR}/cmake/QsCheckTestGroups.cmake)
  # Listing its functions starts the program: a window test needs a platform for that
  # and a home it may write to, though it opens no window.
  set(home ${CMAKE_BINARY_DIR}/testhome/${name}_groups)
  file(MAKE_DIRECTORY ${home})
  set_tests_properties(${name}_groups PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QS_SIM_PERSON=off;QS_RESOURCES_DIR=${QS_RESOURCES_DIR};HOME=${home};XDG_DATA_HOME=${home}/.local/share;XDG_CONFIG_HOME=${home}/.config;XDG_CACHE_HOME=${home}/.cache")
  set(${out} ${tests} PARENT_SCOPE)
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
    # A test includes its own moc output, so the moc collection is (nearly) empty:
    # loading the large test header for it would cost more than the file itself.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  target_compile_definitions(${name} PRIVATE
    QS_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
    QS_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    QS_RESOURCES_DIR="${QS_RESOURCES_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  set(tests)
  if(ARG_GROUPS)
    qs_add_test_groups(${name} tests COMMAND ${name} GROUPS ${ARG_GROUPS})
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

# qs_add_screen_test(<name> SCREEN <width>x<height> [TIMEOUT <seconds>] [GROUPS <label=function|function:data tag>...])
# Runs the window test program <name> (made by the caller) on a real X server (xcb under
# Xvfb) under the window manager (tests/underwm.sh), so that windows, frames and fonts
# are as a person sees them; nothing is registered without xvfb-run. With GROUPS each
# group runs on an X server of its own, side by side (see qs_add_test_groups). Each run
# gets a home of its own.
function(qs_add_screen_test name)
  cmake_parse_arguments(ARG "" "SCREEN;TIMEOUT" "GROUPS" ${ARGN})
  find_program(XVFB_RUN xvfb-run)
  if(NOT XVFB_RUN)
    return()
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 900)
  endif()
  set(command ${XVFB_RUN} -a -s "-screen 0 ${ARG_SCREEN}x24" ${PROJECT_SOURCE_DIR}/tests/underwm.sh $<TARGET_FILE:${name}>)
  if(ARG_GROUPS)
    qs_add_test_groups(${name} tests COMMAND ${command} GROUPS ${ARG_GROUPS})
  else()
    add_test(NAME ${name} COMMAND ${command})
    set(tests ${name})
  endif()
  # The first group keeps the program's own home, the others are numbered: windows
  # that show a path below the home lay it out as the whole program did.
  set(number 1)
  foreach(test IN LISTS tests)
    if(number EQUAL 1)
      set(home ${CMAKE_BINARY_DIR}/testhome/${name})
    else()
      set(home ${CMAKE_BINARY_DIR}/testhome/${name}${number})
    endif()
    math(EXPR number "${number} + 1")
    file(MAKE_DIRECTORY ${home})
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=xcb;HOME=${home};XDG_DATA_HOME=${home}/.local/share;XDG_CONFIG_HOME=${home}/.config;XDG_RUNTIME_DIR=${home}/run;QS_RESOURCES_DIR=${QS_RESOURCES_DIR};QTEST_FUNCTION_TIMEOUT=900000"
      TIMEOUT ${ARG_TIMEOUT})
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

# Precompiled headers by the Qt modules a target links. The Qt and standard headers are
# most of what each source costs to compile; a library of several sources parses them once.
set(QS_PCH_STD <algorithm> <cmath> <cstring> <memory> <vector>)
set(QS_PCH_CORE <QByteArray> <QDataStream> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap> <QObject>
  <QString> <QStringList> <QVector> <QXmlStreamReader>)
set(QS_PCH_XML <QDomDocument>)
set(QS_PCH_WIDGETS <QAction> <QDialog> <QLabel> <QMainWindow> <QWidget>)
# Engines (no Widgets) and windows (Qt Widgets on top of the engines' set):
set(QS_ENGINE_PCH ${QS_PCH_CORE} ${QS_PCH_XML} ${QS_PCH_STD})
set(QS_WINDOW_PCH ${QS_ENGINE_PCH} ${QS_PCH_WIDGETS})

# qs_link_closure(<var> <targets...>): every target the named ones link, directly or
# through others (the targets defined so far).
function(qs_link_closure var)
  set(seen)
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(aliased ${t} ALIASED_TARGET)
    if(aliased)
      list(APPEND todo ${aliased})
    endif()
    get_target_property(type ${t} TYPE)
    set(props INTERFACE_LINK_LIBRARIES)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      list(APPEND props LINK_LIBRARIES)
    endif()
    foreach(prop ${props})
      get_target_property(libs ${t} ${prop})
      if(libs)
        foreach(l ${libs})
          # PRIVATE links of a static library appear as $<LINK_ONLY:...>.
          string(REGEX REPLACE "^\\$<LINK_ONLY:(.+)>$" "\\1" l "${l}")
          list(APPEND todo ${l})
        endforeach()
      endif()
    endforeach()
  endwhile()
  set(${var} ${seen} PARENT_SCOPE)
endfunction()

# qs_precompile(<target> engine|window|auto): auto takes the headers of the Qt modules
# the target links (Core, Xml, Widgets), nothing for a target without Qt.
function(qs_precompile target family)
  if(family STREQUAL "engine")
    set(headers ${QS_ENGINE_PCH})
  elseif(family STREQUAL "window")
    set(headers ${QS_WINDOW_PCH})
  elseif(family STREQUAL "auto")
    get_target_property(libs ${target} LINK_LIBRARIES)
    set(headers)
    if(libs)
      qs_link_closure(closure ${libs})
      # In the order of the families above, so that the same headers are one set.
      if(Qt5::Core IN_LIST closure)
        list(APPEND headers ${QS_PCH_CORE})
        if(Qt5::Xml IN_LIST closure)
          list(APPEND headers ${QS_PCH_XML})
        endif()
        list(APPEND headers ${QS_PCH_STD})
        if(Qt5::Widgets IN_LIST closure)
          list(APPEND headers ${QS_PCH_WIDGETS})
        endif()
      endif()
    endif()
  else()
    message(FATAL_ERROR "qs_precompile: unknown family ${family}")
  endif()
  if(NOT headers)
    return()
  endif()
  string(MD5 key "${headers}")
  get_target_property(chosen ${target} QS_PCH_KEY)
  if(chosen STREQUAL key)
    return()
  elseif(chosen)
    message(FATAL_ERROR "qs_precompile: ${target} has its precompiled header already")
  endif()
  set_property(TARGET ${target} PROPERTY QS_PCH_KEY ${key})
  # Targets with the same headers share one precompiled header, made by the first of
  # them (the lowest in the library order): built once, and read from one file by
  # every compiler. GCC checks that the macros it depends on match (-Winvalid-pch).
  get_property(donor GLOBAL PROPERTY QS_PCH_${key})
  if(donor)
    set_property(TARGET ${target} PROPERTY PRECOMPILE_HEADERS_REUSE_FROM ${donor})
  else()
    set_property(TARGET ${target} PROPERTY PRECOMPILE_HEADERS ${headers})
    set_property(GLOBAL PROPERTY QS_PCH_${key} ${target})
  endif()
endfunction()
