# Fails where an installed header includes one of ours that is not installed: each `#include "…"` must name a
# file under the include folder, or beside the header.
#
#   cmake -D INCLUDE_DIR=<prefix>/include/DictComparison -P cmake/CheckInstalledHeaders.cmake

if(NOT IS_DIRECTORY "${INCLUDE_DIR}")
  message(FATAL_ERROR "No include folder ${INCLUDE_DIR}")
endif()
file(GLOB_RECURSE headers RELATIVE ${INCLUDE_DIR} ${INCLUDE_DIR}/*.h ${INCLUDE_DIR}/*.tpp)
if(NOT headers)
  message(FATAL_ERROR "No headers in ${INCLUDE_DIR}")
endif()

set(missing "")
foreach(header IN LISTS headers)
  get_filename_component(folder ${INCLUDE_DIR}/${header} DIRECTORY)
  file(STRINGS ${INCLUDE_DIR}/${header} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" included "${line}")
    if(NOT EXISTS ${INCLUDE_DIR}/${included} AND NOT EXISTS ${folder}/${included})
      list(APPEND missing "${header} includes ${included}")
    endif()
  endforeach()
endforeach()

list(LENGTH headers count)
if(missing)
  list(JOIN missing "\n  " text)
  message(FATAL_ERROR "Installed headers include what is not installed:\n  ${text}")
endif()
message(STATUS "${count} installed headers include only installed headers")
