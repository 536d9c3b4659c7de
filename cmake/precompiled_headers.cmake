# Precompiled headers for every target of many sources: the parse of the
# standard library, Qt and GoogleTest headers is most of what a small file costs
# to compile. Each target gets the headers of what it links, and nothing else.

set(vantrel_pch_standard <algorithm> <array> <functional> <map> <memory> <optional> <string>
    <string_view> <vector>)
# Headers by what a target links: the libraries and, in the same order, their
# headers (separated by commas, as a list cannot hold lists).
set(vantrel_pch_libraries Qt6::Core Qt6::Widgets GTest::gtest Qt6::Test)
set(vantrel_pch_headers
    "<QByteArray>,<QDateTime>,<QObject>,<QString>,<QTimer>"
    "<QCheckBox>,<QComboBox>,<QDialog>,<QHBoxLayout>,<QLabel>,<QLineEdit>,<QPushButton>,<QTableWidget>,<QVBoxLayout>,<QWidget>"
    "<gtest/gtest.h>"
    "<QTest>")

# Every library a target links, through the project's own libraries.
function(vantrel_linked_libraries target out)
  set(seen "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    # Imported libraries are found in the folders that use them, out of sight here.
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(type ${current} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(imported ${current} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(linked ${current} LINK_LIBRARIES)
    if(linked)
      list(APPEND pending ${linked})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(vantrel_precompile_target target)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(count LESS 4)
    return()
  endif()
  vantrel_linked_libraries(${target} linked)
  set(headers ${vantrel_pch_standard})
  foreach(library library_headers IN ZIP_LISTS vantrel_pch_libraries vantrel_pch_headers)
    if(library IN_LIST linked)
      string(REPLACE "," ";" library_headers "${library_headers}")
      list(APPEND headers ${library_headers})
    endif()
  endforeach()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

function(vantrel_precompile_folder folder)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "EXECUTABLE")
      vantrel_precompile_target(${target})
    endif()
  endforeach()
  get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    vantrel_precompile_folder(${subfolder})
  endforeach()
endfunction()
