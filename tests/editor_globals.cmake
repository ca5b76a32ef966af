# Fails when an editor (the Qt-free code under the windows: src/ui/**/*_editor.*
# and *_editors.*) reaches the program's own data instead of the data set and
# services it is given (program_names.cmake says how it is recognised).
# Run as: cmake -DSRC=<src folder> -P editor_globals.cmake
#
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/program_names.cmake)

set(failures "")
file(GLOB_RECURSE files ${SRC}/ui/*_editor.h ${SRC}/ui/*_editor.cpp ${SRC}/ui/*_editors.h ${SRC}/ui/*_editors.cpp)
foreach(f IN LISTS files)
  find_program_names(${f} "${program_name_patterns}" "")
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "Editors that reach the program's data rather than the data set they are given:\n${text}")
endif()
