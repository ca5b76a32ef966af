# Fails when a source file includes a folder above its own: the core folders
# form layers (common at the bottom, shell at the top), the core never sees the
# platform, the windows or Qt, and the platform's Qt-free half never sees its
# Qt half. Run as: cmake -DSRC=<src folder> -P include_direction.cmake
#
cmake_minimum_required(VERSION 3.20)

# Rank of each core folder: a folder may include its own and lower ranks only.
set(rank_common 0)
set(rank_model 1)
set(rank_datafile 2)
set(rank_farm 2)
set(rank_forms 2)
set(rank_output 3)
set(rank_dict 3)
set(rank_activity 4)
set(rank_calc 5)
set(rank_shell 6)
set(core_folders common model datafile farm forms output dict activity calc shell)
# Folders of the layers above the core, as includes name them.
set(above_core qt ui app)

set(failures "")

function(check_file file own_rank forbid_qt)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS lines)
    if(forbid_qt AND line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*)")
      list(APPEND failures "${file}: ${line}")
    endif()
    if(line MATCHES "#[ \t]*include[ \t]*\"([a-z_]+)/")
      set(folder ${CMAKE_MATCH_1})
      if(folder IN_LIST above_core)
        list(APPEND failures "${file}: ${line}")
      elseif(folder IN_LIST core_folders AND NOT own_rank STREQUAL "platform")
        if(${rank_${folder}} GREATER ${own_rank})
          list(APPEND failures "${file}: ${line}")
        endif()
      endif()
    endif()
  endforeach()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

foreach(folder IN LISTS core_folders)
  file(GLOB_RECURSE files ${SRC}/core/${folder}/*.h ${SRC}/core/${folder}/*.cpp)
  foreach(f IN LISTS files)
    check_file(${f} ${rank_${folder}} TRUE)
  endforeach()
endforeach()
# A core folder missing from the ranks would escape the check.
file(GLOB core_children LIST_DIRECTORIES true ${SRC}/core/*)
foreach(child IN LISTS core_children)
  if(IS_DIRECTORY ${child})
    get_filename_component(name ${child} NAME)
    if(NOT name IN_LIST core_folders)
      list(APPEND failures "${child}: core folder without a rank in include_direction.cmake")
    endif()
  endif()
endforeach()
# The platform's Qt-free half: any core folder, never qt/, the windows or Qt.
file(GLOB files ${SRC}/platform/*.h ${SRC}/platform/*.cpp)
foreach(f IN LISTS files)
  check_file(${f} platform TRUE)
endforeach()
# The editors under the windows: Qt-free like the platform's first half.
file(GLOB_RECURSE files ${SRC}/ui/*_editor.h ${SRC}/ui/*_editor.cpp ${SRC}/ui/*_editors.h
  ${SRC}/ui/*_editors.cpp)
foreach(f IN LISTS files)
  check_file(${f} platform TRUE)
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "Includes that point up:\n${text}")
endif()
