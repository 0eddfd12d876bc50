# Runs a source check (check_wiring.cmake, check_typed_links.cmake) on one fixture
# folder and fails unless it reports exactly the findings expected of that folder:
#   cmake -DQS_CHECK=<check script> -DQS_FOLDER_VARIABLE=<QS_WIRING_DIR|QS_SCAN_DIR>
#         -DQS_FIXTURE=<folder> "-DQS_EXPECT=<file>: <kind>;..." -P cmake/check_fixture.cmake
# An empty QS_EXPECT is a clean fixture: the check must pass on it. Otherwise the check
# must fail, name each expected "<file>: <kind>" and nothing else. A check failing for
# any other reason (a folder that is missing, an unreadable file) fails the fixture
# too, so a fixture proves its own pattern and not merely some failure.
cmake_minimum_required(VERSION 3.18)
foreach(variable QS_CHECK QS_FOLDER_VARIABLE QS_FIXTURE)
  if(NOT ${variable})
    message(FATAL_ERROR "${variable} not set")
  endif()
endforeach()
if(NOT IS_DIRECTORY "${QS_FIXTURE}")
  message(FATAL_ERROR "No fixture folder ${QS_FIXTURE}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -D${QS_FOLDER_VARIABLE}=${QS_FIXTURE} -P ${QS_CHECK}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")

# A finding is a line "<file>: <kind>: <what was found>".
string(REPLACE ";" "\\;" lines "${out}")
string(REPLACE "\n" ";" lines "${lines}")
set(found)
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9_./-]+: [a-z_]+): ")
    list(APPEND found "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(problems)
foreach(expected IN LISTS QS_EXPECT)
  list(FIND found "${expected}" at)
  if(at LESS 0)
    list(APPEND problems "expected \"${expected}\", not reported")
  else()
    list(REMOVE_AT found ${at})
  endif()
endforeach()
foreach(extra IN LISTS found)
  list(APPEND problems "reported \"${extra}\", not expected")
endforeach()
list(LENGTH QS_EXPECT expectedCount)
if(expectedCount EQUAL 0 AND NOT rc EQUAL 0)
  list(APPEND problems "the check failed on a clean fixture")
elseif(expectedCount GREATER 0 AND rc EQUAL 0)
  list(APPEND problems "the check passed")
elseif(expectedCount GREATER 0 AND NOT out MATCHES "[^0-9]${expectedCount} [a-z ]+\\(s\\)")
  list(APPEND problems "the check did not count ${expectedCount} finding(s)")
endif()
if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Fixture ${QS_FIXTURE}:\n  ${text}")
endif()
message(STATUS "Fixture ${QS_FIXTURE}: as expected")
