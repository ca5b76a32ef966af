# Fails when an editor (the Qt-free code under the windows: src/ui/**/*_editor.*
# and *_editors.*) reaches the program's own data instead of the data set and
# services it is given: programDataSet(), a current object of the program (AgriEnCours,
# SysMonnaie, ES, Compil...), programContext, or a V_ vector named bare rather
# than through a data set (data.V_Produit is fine, V_Produit is not).
# Comments and text literals are not read.
# Run as: cmake -DSRC=<src folder> -P editor_globals.cmake
#
cmake_minimum_required(VERSION 3.20)

set(program_names AgriEnCours EnsembleEnCours SysMonnaie TvaDefaut TvaImmo ConversionEnCours ModeResultat
    MDebEnCours Compil ES)
list(JOIN program_names "|" names)
# A name of its own: not a member (. or ->), not qualified (X::), not part of a longer name.
set(alone "(^|[^A-Za-z0-9_.>:])")
set(patterns
    "${alone}(Donnees|programDataSet)[ \t]*\\("
    "${alone}(${names})([^A-Za-z0-9_]|$)"
    "${alone}V_[A-Za-z0-9_]+"
    # ::V_Produit names the global as surely as V_Produit.
    "(^|[^A-Za-z0-9_>])::(V_[A-Za-z0-9_]+|${names})([^A-Za-z0-9_]|$)"
    # The program's calculation context, however it is qualified.
    "(^|[^A-Za-z0-9_])programContext([^A-Za-z0-9_]|$)")
# A text literal, a character literal, a line comment or a comment closed on its line.
set(literal_or_comment "\"[^\"]*\"|'[^']*'|//.*|/\\*([^*]|\\*+[^*/])*\\*+/")

set(failures "")

function(check_file file)
  file(READ ${file} text)
  # Escapes first, so that a literal ends at its own quote; then the characters
  # that a CMake list would read as separators or brackets.
  string(REPLACE "\\\\" "~" text "${text}")
  string(REPLACE "\\\"" "~" text "${text}")
  string(REPLACE "\\'" "~" text "${text}")
  string(REPLACE "\\" "~" text "${text}")
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "[" "(" text "${text}")
  string(REPLACE "]" ")" text "${text}")
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  set(in_comment FALSE)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(in_comment)
      string(FIND "${line}" "*/" end)
      if(end EQUAL -1)
        continue()
      endif()
      math(EXPR end "${end} + 2")
      string(SUBSTRING "${line}" ${end} -1 line)
      set(in_comment FALSE)
    endif()
    string(REGEX REPLACE "${literal_or_comment}" " " code "${line}")
    # A comment left open runs to the lines below.
    string(FIND "${code}" "/*" open)
    if(NOT open EQUAL -1)
      string(SUBSTRING "${code}" 0 ${open} code)
      set(in_comment TRUE)
    endif()
    foreach(pattern IN LISTS patterns)
      if(code MATCHES "${pattern}")
        string(STRIP "${line}" shown)
        list(APPEND failures "${file}:${number}: ${shown}")
        break()
      endif()
    endforeach()
  endforeach()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files ${SRC}/ui/*_editor.h ${SRC}/ui/*_editor.cpp ${SRC}/ui/*_editors.h ${SRC}/ui/*_editors.cpp)
foreach(f IN LISTS files)
  check_file(${f})
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "Editors that reach the program's data rather than the data set they are given:\n${text}")
endif()
