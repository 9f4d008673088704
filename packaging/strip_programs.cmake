# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

# Run by CPack once the package's files are staged: strips every program in
# bin/ of its symbols and every module in lib/tovrate/ of what it does not
# need to be loaded, and both of the .comment and .note sections, as
# dh_strip does. CPACK_TOVRATE_STRIP is the build's strip.
if(NOT CPACK_TOVRATE_STRIP)
  message(FATAL_ERROR "no strip program: CPACK_TOVRATE_STRIP is empty")
endif()
file(GLOB programs
     ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*)
if(NOT programs)
  message(FATAL_ERROR "no programs staged in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program IN LISTS programs)
  execute_process(
    COMMAND ${CPACK_TOVRATE_STRIP} --remove-section=.comment --remove-section=.note ${program}
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(GLOB modules
     ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/lib/tovrate/*.so)
foreach(module IN LISTS modules)
  execute_process(
    COMMAND ${CPACK_TOVRATE_STRIP} --strip-unneeded --remove-section=.comment
            --remove-section=.note ${module}
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
