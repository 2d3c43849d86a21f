# Checks which folder's code may include which: run as a test (cmake -DROOT=<source dir> -P this file).
# Each rule names a folder and the folders its files (tests, programs and benchmarks included) must
# not include; a line such as `#include "match/cards.h"` in a file under platform/ fails the check.
set(rules
  "platform:match,net,app,account,table,lobby,shop,notice,minigame,client,server,art"
  "art:net,app,account,table,lobby,shop,notice,minigame,client,server")

set(offences "")
foreach(rule IN LISTS rules)
  string(REPLACE ":" ";" parts "${rule}")
  list(GET parts 0 folder)
  list(GET parts 1 forbidden)
  string(REPLACE "," "|" forbidden "${forbidden}")
  file(GLOB_RECURSE files "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${forbidden})/")
    foreach(line IN LISTS lines)
      file(RELATIVE_PATH where "${ROOT}" "${file}")
      string(APPEND offences "\n  ${where}: ${line}")
    endforeach()
  endforeach()
endforeach()

if(offences)
  message(FATAL_ERROR "includes across the layers:${offences}")
endif()
message(STATUS "the layers include only what they may")
