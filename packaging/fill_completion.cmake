# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

# Fills the bash completion's template with the plan's name lists:
#   cmake -DNAMES=<plan_names> -DTEMPLATE=<in> -DOUTPUT=<out> -P fill_completion.cmake
# NAMES prints one list a line, "list=name|name|..."; every @list@ of the
# template must be one of them, and no name may hold what would end the
# completion's quoted word (') or part it (; @).
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${NAMES} OUTPUT_VARIABLE printed COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[^\n]+" lines "${printed}")
set(known)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([a-z_]+)=([^';@ ]+)$")
    message(FATAL_ERROR "${NAMES} printed '${line}', which is no list of names")
  endif()
  set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  list(APPEND known ${CMAKE_MATCH_1})
endforeach()

file(READ ${TEMPLATE} template)
string(REGEX MATCHALL "@[A-Za-z0-9_]+@" used "${template}")
foreach(reference IN LISTS used)
  string(REPLACE "@" "" name ${reference})
  if(NOT name IN_LIST known)
    message(FATAL_ERROR "${TEMPLATE} takes ${reference}, which ${NAMES} does not print")
  endif()
endforeach()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
