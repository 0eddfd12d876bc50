# The analysis settings, their references and the shipped charts with their print
# files (PDF), made at build time by a small generator of ours from the
# characterisation data of Debian's icc-profiles-free (FOGRA39L, FOGRA40L, TR003,
# TR006); nothing is kept as a file here.
set(QS_CHARACTERISATION_DIR /usr/share/color/icc CACHE PATH "Folder of the characterisation data sets (icc-profiles-free)")
add_executable(makeanalysis tools/makeanalysis.cpp)
target_link_libraries(makeanalysis PRIVATE Qt5::Core)
set_target_properties(makeanalysis PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set(analysis_inputs)
foreach(name FOGRA39L FOGRA40L TR003 TR006)
  list(APPEND analysis_inputs ${QS_CHARACTERISATION_DIR}/${name}.ti3)
endforeach()
set(analysis_root ${QS_RESOURCES_DIR}/System/Templates)
set(analysis_outputs
  "${analysis_root}/Analyze/AnalyzeSettings/ISO/Offset Coated FOGRA39L.as"
  "${analysis_root}/Analyze/AnalyzeSettings/G7 Verify/G7 Grayscale.as"
  "${analysis_root}/Analyze/ReferenceFile/ISO/FOGRA39L.txt"
  "${analysis_root}/Measure/Charts/IT8.7-4 and Media Wedge/IT8.7-4 and Media Wedge.cds"
  "${analysis_root}/Measure/Charts/IT8.7-4 and Media Wedge/IT8.7-4_QUORIN-6_A4.pdf"
  "${analysis_root}/Measure/Charts/G7 Grey Ramps/G7 Grey Ramps.cds"
  "${analysis_root}/Measure/Charts/G7 Grey Ramps/G7Ramps_QUORIN-3_A4.pdf")
add_custom_command(OUTPUT ${analysis_outputs}
  COMMAND makeanalysis ${QS_CHARACTERISATION_DIR} ${QS_RESOURCES_DIR}
  DEPENDS makeanalysis ${analysis_inputs}
  COMMENT "Making the analysis settings, references and charts")
add_custom_target(qs_analysis_templates DEPENDS ${analysis_outputs})
add_dependencies(qs_resources qs_analysis_templates)
