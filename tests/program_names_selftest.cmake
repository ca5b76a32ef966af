# A check of the program's names (editor_globals.cmake, core_program_data.cmake) on
# planted uses: it must fail, naming exactly the lines of the planted files marked
# "found" at their end (and nothing else).
# Run as: cmake -DCHECK=<check.cmake> -DFIXTURE=<planted src folder> -P program_names_selftest.cmake
#
cmake_minimum_required(VERSION 3.20)

execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${FIXTURE} -P ${CHECK} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
string(APPEND out "${err}")
if(rc EQUAL 0)
  message(FATAL_ERROR "The check passed planted uses:\n${out}")
endif()

set(problems "")
file(GLOB_RECURSE planted ${FIXTURE}/*)
foreach(file IN LISTS planted)
  file(STRINGS ${file} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(FIND "${out}" "${file}:${number}:" at)
    string(REPLACE ";" "," shown "${line}")
    if(line MATCHES "// found$")
      if(at EQUAL -1)
        list(APPEND problems "not found: ${file}:${number}: ${shown}")
      endif()
    elseif(NOT at EQUAL -1)
      list(APPEND problems "found wrongly: ${file}:${number}: ${shown}")
    endif()
  endforeach()
endforeach()
if(problems)
  list(JOIN problems "\n" text)
  message(FATAL_ERROR "The check on the planted uses:\n${text}\n\nIt said:\n${out}")
endif()
