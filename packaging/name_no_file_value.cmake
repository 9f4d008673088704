# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: the Tovrate authors

# cmake -DPAGE=FILE -P name_no_file_value.cmake
# Has the tovrate-calc man page that help2man made give the no-file value
# through the string its include file defines, which falls back to a name
# where the output device has no Cyrillic letters. Fails when the page no
# longer holds the value, so that a changed help text is noticed.
file(READ ${PAGE} page)
string(FIND "${page}" "\"Нет файла\"" found)
if(found EQUAL -1)
  message(FATAL_ERROR "${PAGE} does not give the no-file value \"Нет файла\"")
endif()
string(REPLACE "\"Нет файла\"" "\\*[tovrate-no-file]" page "${page}")
file(WRITE ${PAGE} "${page}")
