// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Setting a key in any INI text: the key then reads back, every other line
// and every other key is kept, setting it again changes nothing, and
// several keys set in one pass give what setting them in turn gives. Also
// that any file's bytes survive being read as text and written back, and
// that a text written in any encoding reads back as that text wherever the
// encoding is recognised, as a text of ASCII characters always is.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/utf8.h"
#include "fuzz/fuzz_check.h"
#include "settings/ini_encoding.h"
#include "settings/ini_text.h"

namespace {

using tovrate::IniChange;
using tovrate::fuzz::Check;

// The value text of `key` in `section` of `text`, found as a load finds it.
std::optional<std::string_view> ValueIn(std::string_view text, std::string_view section,
                                        std::string_view key) {
  const std::optional<std::string_view> lines = tovrate::FindIniSection(text, section);
  return lines ? tovrate::FindIniKey(*lines, key) : std::nullopt;
}

// `text` with the one change `change`, as a store applies its changes.
std::string Applied(std::string_view text, const IniChange& change) {
  return tovrate::ApplyIniChanges(text, {change});
}

// `text` without the characters that cannot stand in a name or a value the
// program writes: line ends, and blanks at either end.
std::string Clean(std::string_view text, std::string_view also_refused) {
  std::string clean;
  for (const char c : text) {
    if (c != '\r' && c != '\n' && also_refused.find(c) == std::string_view::npos) {
      clean += c;
    }
  }
  const std::size_t first = clean.find_first_not_of(" \t");
  if (first == std::string::npos) {
    return {};
  }
  return clean.substr(first, clean.find_last_not_of(" \t") - first + 1);
}

struct Line {
  std::string_view content;
  std::string_view ending;
};

// The lines of `text` after a UTF-8 byte-order mark, cut at "\r\n", "\n"
// and a lone "\r".
std::vector<Line> Lines(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) {
    text.remove_prefix(3);
  }
  std::vector<Line> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || text[i] == '\r') {
      const std::size_t end =
          (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? i + 2 : i + 1;
      lines.push_back({text.substr(start, i - start), text.substr(i, end - i)});
      start = end;
      i = end - 1;
    }
  }
  if (start < text.size()) {
    lines.push_back({text.substr(start), {}});
  }
  return lines;
}

bool SameLine(const Line& before, const Line& after, bool last) {
  // A last line without a line end may get one when a line follows it.
  return before.content == after.content &&
         (before.ending == after.ending || (last && before.ending.empty()));
}

// Whether `after` is `before` with only the key's line changed, or the key's
// line inserted, or the section's header and the key's line appended.
bool KeepsEveryOtherLine(std::string_view before, std::string_view after,
                         const std::string& section, const std::string& key_line) {
  const std::vector<Line> old_lines = Lines(before);
  const std::vector<Line> new_lines = Lines(after);
  const std::size_t count = old_lines.size();
  const auto same = [&](std::size_t old_index, std::size_t new_index) {
    return SameLine(old_lines[old_index], new_lines[new_index], old_index + 1 == count);
  };
  if (new_lines.size() == count) {
    std::size_t changed = 0;
    for (std::size_t i = 0; i < count; ++i) {
      changed += same(i, i) ? 0 : 1;
    }
    return changed <= 1;
  }
  if (new_lines.size() == count + 1) {
    std::size_t at = 0;
    while (at < count && same(at, at)) {
      ++at;
    }
    for (std::size_t i = at; i < count; ++i) {
      if (!same(i, i + 1)) {
        return false;
      }
    }
    return new_lines[at].content == key_line;
  }
  if (new_lines.size() == count + 2) {
    for (std::size_t i = 0; i < count; ++i) {
      if (!same(i, i)) {
        return false;
      }
    }
    return new_lines[count].content == "[" + section + "]" &&
           new_lines[count + 1].content == key_line;
  }
  return false;
}

// The section and key names the text holds, roughly: enough candidates to
// compare how the other keys read before and after.
void Names(std::string_view text, std::vector<std::string>& sections,
           std::vector<std::string>& keys) {
  for (const Line& line : Lines(text)) {
    const std::string content = Clean(line.content, "");
    if (content.starts_with('[') && content.find(']') != std::string::npos) {
      sections.push_back(Clean(content.substr(1, content.rfind(']') - 1), ""));
    } else if (const std::size_t equals = content.find('='); equals != std::string::npos) {
      keys.push_back(Clean(content.substr(0, equals), ""));
    }
    if (sections.size() > 8 || keys.size() > 16) {
      break;
    }
  }
}

// Whether `text` is a non-empty text of printable ASCII characters, tabs
// and line ends, as a settings file mostly is.
bool PlainAscii(std::string_view text) {
  for (const char c : text) {
    if (!((c >= 0x20 && c <= 0x7E) || (c >= '\t' && c <= '\r'))) {
      return false;
    }
  }
  return !text.empty();
}

// `text` written in each encoding reads back in that encoding as `text`,
// wherever DecodeIniFile recognises it.
void CheckEncodings(const std::string& text) {
  using tovrate::IniEncoding;
  const bool valid = tovrate::IsValidUtf8(text);
  for (const tovrate::IniFileEncoding form : {
           tovrate::IniFileEncoding{IniEncoding::kUtf8, false},
           tovrate::IniFileEncoding{IniEncoding::kUtf16LittleEndian, true},
           tovrate::IniFileEncoding{IniEncoding::kUtf16LittleEndian, false},
           tovrate::IniFileEncoding{IniEncoding::kUtf16BigEndian, true},
           tovrate::IniFileEncoding{IniEncoding::kUtf16BigEndian, false},
       }) {
    const tovrate::IniFileText back =
        tovrate::DecodeIniFile(tovrate::EncodeIniFile(tovrate::IniFileText{form, text, {}}));
    if (PlainAscii(text)) {
      Check(back.form == form);
    }
    if (back.form == form && valid) {
      Check(back.text == text);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string section = Clean(input.ConsumeRandomLengthString(16), "]");
  const std::string key = Clean(input.ConsumeRandomLengthString(16), "=");
  const std::string value = Clean(input.ConsumeRandomLengthString(32), "");
  const std::string second_key = Clean(input.ConsumeRandomLengthString(16), "=");
  const std::string contents = input.ConsumeRemainingBytesAsString();

  // Any bytes come back from their text unchanged.
  Check(tovrate::EncodeIniFile(tovrate::DecodeIniFile(contents)) == contents);
  CheckEncodings(contents);

  if (section.empty() || key.empty() || key.front() == '[' || key.front() == ';') {
    return 0;
  }
  const IniChange change{section, key, value};
  const std::string after = Applied(contents, change);
  const std::optional<std::string_view> read = ValueIn(after, section, key);
  Check(read.has_value() && *read == value);
  Check(Applied(after, change) == after);
  Check(KeepsEveryOtherLine(contents, after, section, key + "=" + value));

  // Several keys in one pass give what one after another gives.
  if (!second_key.empty() && second_key.front() != '[' && second_key.front() != ';') {
    const std::vector<IniChange> changes = {
        change, {"Other", second_key, "2"}, {section, second_key, "3"}};
    std::string one_after_another = contents;
    for (const IniChange& each : changes) {
      one_after_another = Applied(one_after_another, each);
    }
    Check(tovrate::ApplyIniChanges(contents, changes) == one_after_another);
  }

  std::vector<std::string> sections;
  std::vector<std::string> keys;
  Names(contents, sections, keys);
  for (const std::string& other_section : sections) {
    for (const std::string& other_key : keys) {
      if (tovrate::EqualsIgnoringAsciiCase(other_section, section) &&
          tovrate::EqualsIgnoringAsciiCase(other_key, key)) {
        continue;
      }
      Check(ValueIn(contents, other_section, other_key) ==
            ValueIn(after, other_section, other_key));
    }
  }
  return 0;
}
