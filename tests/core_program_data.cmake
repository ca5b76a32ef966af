# Fails when a core function reaches the program's data set rather than the data
# set it is given: during an import two data sets live and vectors are lent
# between them, so a core function must work on the one it is handed. The
# program's data set is named only where the program-wide names are defined
# (V_Produit..., ES, Compil, the procedures catalogue) and by the program's own
# entry points (its calculation context and set calculation).
# Run as: cmake -DSRC=<src folder> -P core_program_data.cmake
cmake_minimum_required(VERSION 3.20)

set(allowed
  core/model/DataSet.h
  core/model/DataSet.cpp
  core/model/CL_Procedure.cpp
  core/datafile/CL_ES_instance.cpp
  core/calc/CL_Compil_instance.cpp
  core/calc/calculation_context.cpp
  core/sets/set_results.cpp)

set(failures "")
file(GLOB_RECURSE files ${SRC}/core/*.h ${SRC}/core/*.cpp)
foreach(file IN LISTS files)
  file(RELATIVE_PATH rel "${SRC}" "${file}")
  if(rel IN_LIST allowed)
    continue()
  endif()
  file(STRINGS "${file}" lines REGEX "(^|[^A-Za-z0-9_.>:])(Donnees|programDataSet)[ \t]*\\(")
  foreach(line IN LISTS lines)
    # A line comment is not code.
    string(REGEX REPLACE "//.*" "" code "${line}")
    if(code MATCHES "(^|[^A-Za-z0-9_.>:])(Donnees|programDataSet)[ \t]*\\(")
      string(STRIP "${line}" shown)
      list(APPEND failures "${rel}: ${shown}")
    endif()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "Core code that reaches the program's data set rather than the one it is given:\n${text}")
endif()
