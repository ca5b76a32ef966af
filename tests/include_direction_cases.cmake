# The include check on a small tree laid out as src/ is: each case plants one file
# with one include and says whether the check is to pass, or fail naming that file.
# Run as: cmake -DCHECK=<include_direction.cmake> -DWORK=<scratch folder> -P include_direction_cases.cmake
cmake_minimum_required(VERSION 3.20)

set(tree "${WORK}/include_direction_cases")
# The files every case finds in place; names shared by a core and a ui folder
# ("forms/", "shell/", "dict/") are what an include's spelling cannot tell apart.
set(base_files
  core/common/texts.h
  core/model/records.h
  core/forms/cells.h
  core/dict/vector_order.h
  core/datafile/file_texts.h
  core/shell/window_captions.h
  platform/grid_model.h
  platform/qt/grid_view.h
  ui/shell/window_registry.h
  ui/forms/TForme0Frm.h
  ui/forms/grid_rows.h
  ui/forms/grid_editors.h
  ui/dict/TDefItemFrm.h
  ui/dict/item_editor.h
  ui/activity/TAtelierFrm.h
  app/ApplicationWindows.h
  app/tools/make_demo.cpp)

# planted file | its include | pass or fail
set(cases
  # The editors: the core, the platform's Qt-free half, editors of their own and lower folders.
  "ui/dict/planted_editor.cpp|\"forms/cells.h\"|pass"
  "ui/dict/planted_editor.cpp|\"forms/grid_editors.h\"|pass"
  "ui/dict/planted_editor.cpp|\"item_editor.h\"|pass"
  "ui/dict/planted_editor.cpp|\"grid_model.h\"|pass"
  "ui/dict/planted_editor.cpp|\"forms/grid_rows.h\"|fail"
  "ui/dict/planted_editor.cpp|\"TDefItemFrm.h\"|fail"
  "ui/dict/planted_editor.cpp|\"qt/grid_view.h\"|fail"
  "ui/dict/planted_editor.cpp|<QString>|fail"
  "ui/forms/planted_editor.cpp|\"dict/item_editor.h\"|fail"
  # The ui folders by rank, shell at the bottom.
  "ui/shell/planted.cpp|\"shell/window_captions.h\"|pass"
  "ui/shell/planted.cpp|\"shell/window_registry.h\"|pass"
  "ui/shell/planted.cpp|\"forms/TForme0Frm.h\"|fail"
  "ui/shell/planted.cpp|\"forms/grid_editors.h\"|fail"
  "ui/dict/planted.cpp|\"forms/TForme0Frm.h\"|pass"
  "ui/dict/planted.cpp|\"qt/grid_view.h\"|pass"
  "ui/dict/planted.cpp|\"activity/TAtelierFrm.h\"|fail"
  "ui/dict/planted.cpp|\"ApplicationWindows.h\"|fail"
  "ui/dict/planted.cpp|\"missing.h\"|fail"
  "ui/unranked/planted.cpp|\"grid_model.h\"|fail"
  # The program's folder sees every layer; its tools the core only.
  "app/planted.cpp|\"activity/TAtelierFrm.h\"|pass"
  "app/tools/planted.cpp|\"common/texts.h\"|pass"
  "app/tools/planted.cpp|\"grid_model.h\"|fail"
  # The core and the platform.
  "core/forms/planted.h|\"model/records.h\"|pass"
  "core/model/planted.h|\"forms/cells.h\"|fail"
  "core/forms/planted.h|\"shell/window_registry.h\"|fail"
  "core/common/planted.h|<QString>|fail"
  "core/sets/planted.cpp|\"datafile/file_texts.h\"|pass"
  "core/calc/planted.cpp|\"datafile/file_texts.h\"|fail"
  "platform/planted.h|\"qt/grid_view.h\"|fail"
  "platform/qt/planted.cpp|\"grid_view.h\"|pass"
  "platform/qt/planted.cpp|\"shell/window_registry.h\"|fail")

set(roots
  "-DROOTS_CORE=${tree}/core"
  "-DROOTS_PLATFORM=${tree}/platform|${tree}/core"
  "-DROOTS_PLATFORM_QT=${tree}/platform|${tree}/core"
  "-DROOTS_EDITORS=${tree}/ui|${tree}/platform|${tree}/core"
  "-DROOTS_UI=${tree}/ui|${tree}/platform|${tree}/core"
  "-DROOTS_APP=${tree}/app|${tree}/ui|${tree}/platform|${tree}/core"
  "-DROOTS_TOOLS=${tree}/core")

function(run_check status_out output_out)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${tree} ${roots} -P ${CHECK}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${status_out} ${status} PARENT_SCOPE)
  set(${output_out} "${out}${err}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${tree}")
foreach(f IN LISTS base_files)
  file(WRITE "${tree}/${f}" "#pragma once\n")
endforeach()
set(wrong "")
run_check(status output)
if(NOT status EQUAL 0)
  list(APPEND wrong "the tree without a planted file fails:\n${output}")
endif()

foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 planted)
  list(GET fields 1 include)
  list(GET fields 2 expected)
  file(WRITE "${tree}/${planted}" "#include ${include}\n")
  run_check(status output)
  file(REMOVE "${tree}/${planted}")
  if(planted MATCHES "^ui/unranked/")
    file(REMOVE_RECURSE "${tree}/ui/unranked")
  endif()
  if(expected STREQUAL "pass" AND NOT status EQUAL 0)
    list(APPEND wrong "${planted} including ${include} fails:\n${output}")
  elseif(expected STREQUAL "fail")
    string(FIND "${output}" "${planted}" named)
    if(status EQUAL 0 OR named EQUAL -1)
      list(APPEND wrong "${planted} including ${include} passes (or fails elsewhere):\n${output}")
    endif()
  endif()
endforeach()

file(REMOVE_RECURSE "${tree}")
if(wrong)
  list(JOIN wrong "\n" text)
  message(FATAL_ERROR "${text}")
endif()
