# Fails when a core function reaches the program's data set rather than the data
# set it is given: during an import two data sets live and vectors are lent
# between them, so a core function must work on the one it is handed. Neither
# programDataSet() nor the program-wide names (V_Produit..., AgriEnCours, SysMonnaie,
# TvaImmo, ModeResultat, ES, Compil...: program_names.cmake) are named outside the
# files that define those names and the program's own entry points (its calculation
# context and set calculation).
# Run as: cmake -DSRC=<src folder> -P core_program_data.cmake
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/program_names.cmake)

set(allowed
  core/model/DataSet.h
  core/model/DataSet.cpp
  core/model/CL_Procedure.cpp
  core/datafile/CL_ES.h
  core/datafile/CL_ES_instance.cpp
  core/calc/CL_Compil_instance.cpp
  core/calc/calculation_context.h
  core/calc/calculation_context.cpp
  core/sets/set_results.cpp)
# Members that bear a program-wide name: an activity's item lines, a calendar's periods,
# the catalogue's procedures, the farm's result-mode call.
set(member_names_core/model/CL_Atelier.h
    "V_Charge|V_ChargeVolume|V_Produit|V_Externalite|V_EEF|V_BesTrav|V_ProdPied|V_ChPied")
set(member_names_core/model/CL_Atelier.cpp "${member_names_core/model/CL_Atelier.h}")
set(member_names_core/model/CL_Calendrier.h "V_Periode")
set(member_names_core/model/CL_Calendrier.cpp "V_Periode")
set(member_names_core/model/CL_Procedure.h "V_CatProcedure|V_Procedure")
set(member_names_core/model/CL_Agriculteur.h "ModeResultat")


set(failures "")
file(GLOB_RECURSE files ${SRC}/core/*.h ${SRC}/core/*.cpp)
foreach(file IN LISTS files)
  file(RELATIVE_PATH rel "${SRC}" "${file}")
  if(rel IN_LIST allowed)
    continue()
  endif()
  find_program_names(${file} "${program_data_patterns}" "${member_names_${rel}}")
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "Core code that reaches the program's data rather than the data set it is given:\n${text}")
endif()
