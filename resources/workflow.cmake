# The enciphered parameter files (.pso) of the shipped profiler settings, made at build
# time from their plain .txt by the suite's own encipherment: a windowless (--cli)
# build reads the .pso beside the setting's .ps.
add_executable(makeenciphered tools/makeenciphered.cpp)
target_link_libraries(makeenciphered PRIVATE qs_core Qt5::Core)
set_target_properties(makeenciphered PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set(profiler_settings_folder System/Templates/Profiler/ProfilerSettings)
file(GLOB_RECURSE profiler_parameter_texts CONFIGURE_DEPENDS
  LIST_DIRECTORIES false RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/files
  ${CMAKE_CURRENT_SOURCE_DIR}/files/${profiler_settings_folder}/*.txt)
set(enciphered_twins)
foreach(f ${profiler_parameter_texts})
  string(REGEX REPLACE "\\.txt$" ".pso" twin ${f})
  add_custom_command(OUTPUT ${QS_RESOURCES_DIR}/${twin}
    COMMAND makeenciphered ${CMAKE_CURRENT_SOURCE_DIR}/files/${f} ${QS_RESOURCES_DIR}/${twin}
    DEPENDS makeenciphered ${CMAKE_CURRENT_SOURCE_DIR}/files/${f}
    COMMENT "Enciphering ${twin}"
    VERBATIM)
  list(APPEND enciphered_twins ${QS_RESOURCES_DIR}/${twin})
endforeach()
add_custom_target(qs_setting_twins DEPENDS ${enciphered_twins})
add_dependencies(qs_resources qs_setting_twins)
