# The names by which code reaches the program's own data instead of the data set it is
# given: programDataSet(), a current object of the program (AgriEnCours, SysMonnaie,
# ES, Compil...), programContext, or a V_ vector named bare rather than through a data
# set (data.V_Produit is fine, V_Produit is not). Comments and text literals are not read.
# Included by the checks of the editors and of the core.

set(program_names AgriEnCours EnsembleEnCours SysMonnaie TvaDefaut TvaImmo ConversionEnCours ModeResultat
    MDebEnCours Compil ES)
list(JOIN program_names "|" program_names_alternatives)
# A name of its own: not a member (. or ->), not qualified (X::), not part of a longer name.
set(program_name_alone "(^|[^A-Za-z0-9_.>:])")
set(program_data_patterns
    "${program_name_alone}(Donnees|programDataSet)[ \t]*\\("
    "${program_name_alone}(${program_names_alternatives})([^A-Za-z0-9_]|$)"
    "${program_name_alone}V_[A-Za-z0-9_]+"
    # ::V_Produit names the global as surely as V_Produit.
    "(^|[^A-Za-z0-9_>])::(V_[A-Za-z0-9_]+|${program_names_alternatives})([^A-Za-z0-9_]|$)")
# The program's calculation context, however it is qualified.
set(program_context_pattern "(^|[^A-Za-z0-9_])programContext([^A-Za-z0-9_]|$)")
set(program_name_patterns ${program_data_patterns} "${program_context_pattern}")
# A text literal, a character literal, a line comment or a comment closed on its line.
set(program_name_literal_or_comment "\"[^\"]*\"|'[^']*'|//.*|/\\*([^*]|\\*+[^*/])*\\*+/")

# Appends to `failures` in the caller "<file>:<line>: <text>" for each line of `file`
# whose code matches one of `patterns` once the names matching `allowed` (a regular
# expression; empty for none) are blanked out.
function(find_program_names file patterns allowed)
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
    string(REGEX REPLACE "${program_name_literal_or_comment}" " " code "${line}")
    # A comment left open runs to the lines below.
    string(FIND "${code}" "/*" open)
    if(NOT open EQUAL -1)
      string(SUBSTRING "${code}" 0 ${open} code)
      set(in_comment TRUE)
    endif()
    if(allowed)
      # Twice: two names one blank apart share the blank between them.
      foreach(pass 1 2)
        string(REGEX REPLACE "(^|[^A-Za-z0-9_])(${allowed})([^A-Za-z0-9_]|$)" "\\1 \\3" code "${code}")
      endforeach()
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
