# The headers and sources below the given folders of the repository, relative to it and
# sorted: what the source checks (include order, typed links) read.
function(qs_source_files out)
  set(globs)
  foreach(dir ${ARGN})
    list(APPEND globs ${QS_SOURCE_DIR}/${dir}/*.h ${QS_SOURCE_DIR}/${dir}/*.cpp)
  endforeach()
  file(GLOB_RECURSE sources RELATIVE ${QS_SOURCE_DIR} ${globs})
  list(SORT sources)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
