// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The text of an INI file as the Windows private-profile functions read and
// change it: section header lines "[Name]", key lines "Key=Value", and every
// other line (comments, blank lines, anything unknown) carried along as it
// stands. These are pure functions over the file's contents; TIniFile does
// the file access.
//
// The reading rules, for what the program itself never writes:
// - Lines end in "\r\n", "\n" or a lone "\r", so files of any of the three
//   read the same. A UTF-8 byte-order mark at the start is skipped.
// - Blanks (spaces and tabs) around a line, a section name, a key name and a
//   value are not part of them.
// - A header is a line starting with "[" that holds a "]"; the name runs to
//   the last "]". A key line holds a "=" after a non-empty name. A line
//   starting with ";" is a comment. Lines before the first header belong to
//   no section.
// - Section and key names match without regard to case, ASCII letters only
//   (the program's names are ASCII).
// - Where a section or a key appears twice, the first one counts: it is the
//   one read and the one changed, the later ones are kept untouched.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrate {

// Whether `a` and `b` are equal when the ASCII letters are compared without
// regard to case; other bytes must be equal.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

// The lines that the first section named `section` holds in `contents`:
// everything after its header line up to the next header or the end; no
// value when there is no such section.
[[nodiscard]] std::optional<std::string_view> FindIniSection(std::string_view contents,
                                                             std::string_view section);

// The value text of the first line for `key` among `section_lines` (as
// FindIniSection gives them), without the blanks around it (quotation marks
// are left in); no value when there is none. "Key=" gives the empty text.
[[nodiscard]] std::optional<std::string_view> FindIniKey(std::string_view section_lines,
                                                         std::string_view key);

// One key to set. Names hold no line end, a key no "=", a section no "]".
struct IniChange {
  std::string section;
  std::string key;
  std::string value;
};

// `contents` with every change applied, in one pass over the text, every
// other line kept byte for byte:
// - an existing key line becomes "<its name as the file spells it>=<value>"
//   and keeps its own line end;
// - a missing key gets the line "<key>=<value>\n" straight after the last key
//   line of the section (after the header when it has none), so blank lines
//   and comments that lead into the next section stay in front of that;
// - a missing section is appended as "[<section>]\n<key>=<value>\n".
// Several changes give what applying each in turn would give: a key set
// twice keeps its first place and its last value; keys new to a section
// follow its last key line in the order they were first set; missing
// sections go at the end in the order they were first named.
// New lines end as the file's first line does ("\r\n", "\n" or "\r"; "\n"
// when it has no line end), so the file keeps one kind; when something is
// added after a last line without a line end, that line gets one. Only in
// a file of mixed line ends does a new line end in "\r\n" where a lone "\r"
// would join the "\n" of the blank line after it. Values hold no line end
// and are written as given.
[[nodiscard]] std::string ApplyIniChanges(std::string_view contents,
                                          const std::vector<IniChange>& changes);

}  // namespace tovrate
