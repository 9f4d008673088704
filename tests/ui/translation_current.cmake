# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

# cmake -DLUPDATE=lupdate -DTS=file.ts -DSOURCES=a;b -DOPTIONS=... -DWORK=folder
#       -P translation_current.cmake
# Fails when lupdate over SOURCES would change TS (a marked text added,
# changed or gone) or when TS holds a text without its translation.
get_filename_component(name ${TS} NAME)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${TS} DESTINATION ${WORK})
execute_process(
  COMMAND ${LUPDATE} ${SOURCES} ${OPTIONS} -ts ${WORK}/${name}
  RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed: ${said}")
endif()
file(READ ${TS} committed)
file(READ ${WORK}/${name} updated)
if(NOT committed STREQUAL updated)
  message(FATAL_ERROR "${TS} is behind the sources (${said}): run "
                      "`cmake --build --preset default --target update_translations` and "
                      "translate what it adds")
endif()
string(FIND "${committed}" "type=\"unfinished\"" unfinished)
if(NOT unfinished EQUAL -1)
  message(FATAL_ERROR "${TS} holds a text without its translation")
endif()
