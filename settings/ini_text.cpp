// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "settings/ini_text.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tovrate {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t";

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return {};
  }
  const std::size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// One line of the text, as views into it.
struct Line {
  std::string_view content;  // without the line end
  std::string_view ending;   // "\n", "\r\n", "\r" or "" (the last line only)
  std::size_t offset = 0;    // where the content starts in the text

  std::size_t End() const { return offset + content.size() + ending.size(); }
};

// The lines of a text one after another, without copying anything. A line
// ends in "\r\n", "\n" or a lone "\r"; a text ending in a line end has no
// empty line after it.
class LineCursor {
 public:
  explicit LineCursor(std::string_view text, std::size_t start = 0) : text_(text), at_(start) {}

  bool Next(Line& line) {
    if (at_ >= text_.size()) {
      return false;
    }
    std::size_t end = at_;
    while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') {
      ++end;
    }
    std::size_t ending_size = 0;
    if (end < text_.size()) {
      ending_size =
          (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n') ? 2 : 1;
    }
    line = Line{text_.substr(at_, end - at_), text_.substr(end, ending_size), at_};
    at_ = end + ending_size;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t at_;
};

std::size_t MarkSize(std::string_view text) {
  return text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

enum class LineKind { kOther, kSection, kKey };

struct LineMeaning {
  LineKind kind = LineKind::kOther;
  std::string_view name;   // the section's or the key's name
  std::string_view value;  // a key's value
};

LineMeaning Classify(std::string_view content) {
  const std::string_view line = Trim(content);
  if (line.empty() || line.front() == ';') {
    return {};
  }
  if (line.front() == '[') {
    const std::size_t close = line.rfind(']');
    if (close == 0 || close == std::string_view::npos) {
      return {};
    }
    return {LineKind::kSection, Trim(line.substr(1, close - 1)), {}};
  }
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    return {};
  }
  const std::string_view name = Trim(line.substr(0, equals));
  if (name.empty()) {
    return {};
  }
  return {LineKind::kKey, name, Trim(line.substr(equals + 1))};
}

// What the changes do to one key: its last value, and the line it has.
struct KeyEdit {
  std::string_view key;
  std::string_view value;
  std::optional<Line> line;
  std::string_view file_name;  // the key's name as the line spells it
};

// What the changes do to one section.
struct SectionEdit {
  std::string_view name;
  std::vector<KeyEdit> keys;
  bool found = false;
  std::size_t insert_at = 0;       // where new key lines go: after the last key or the header
  bool insert_after_open = false;  // the line before that has no line end
};

std::vector<SectionEdit> GroupChanges(const std::vector<IniChange>& changes) {
  std::vector<SectionEdit> sections;
  for (const IniChange& change : changes) {
    SectionEdit* section = nullptr;
    for (SectionEdit& candidate : sections) {
      if (EqualsIgnoringAsciiCase(candidate.name, change.section)) {
        section = &candidate;
        break;
      }
    }
    if (section == nullptr) {
      section = &sections.emplace_back(SectionEdit{change.section, {}});
    }
    KeyEdit* key = nullptr;
    for (KeyEdit& candidate : section->keys) {
      if (EqualsIgnoringAsciiCase(candidate.key, change.key)) {
        key = &candidate;
        break;
      }
    }
    if (key == nullptr) {
      key = &section->keys.emplace_back(KeyEdit{change.key, {}, {}, {}});
    }
    key->value = change.value;
  }
  return sections;
}

// Finds, in one pass, the header and the key lines that the edits change
// and where their new keys go; gives the file's first line end.
std::string_view LocateEdits(std::string_view text, std::vector<SectionEdit>& sections) {
  std::string_view line_end;
  SectionEdit* current = nullptr;
  LineCursor lines(text, MarkSize(text));
  Line line;
  while (lines.Next(line)) {
    if (line_end.empty()) {
      line_end = line.ending;
    }
    const LineMeaning meaning = Classify(line.content);
    if (meaning.kind == LineKind::kSection) {
      current = nullptr;
      for (SectionEdit& section : sections) {
        if (!section.found && EqualsIgnoringAsciiCase(section.name, meaning.name)) {
          current = &section;
          break;
        }
      }
    }
    if (current == nullptr || meaning.kind == LineKind::kOther) {
      continue;
    }
    current->found = true;
    current->insert_at = line.End();
    current->insert_after_open = line.ending.empty();
    if (meaning.kind == LineKind::kKey) {
      for (KeyEdit& key : current->keys) {
        if (!key.line && EqualsIgnoringAsciiCase(key.key, meaning.name)) {
          key.line = line;
          key.file_name = meaning.name;
          break;
        }
      }
    }
  }
  return line_end.empty() ? std::string_view("\n") : line_end;
}

void AppendKeyLine(std::string& text, std::string_view key, std::string_view value,
                   std::string_view line_end) {
  text.append(key).append("=").append(value).append(line_end);
}

}  // namespace

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) {
      return false;
    }
  }
  return true;
}

std::optional<std::string_view> FindIniSection(std::string_view contents,
                                               std::string_view section) {
  LineCursor lines(contents, MarkSize(contents));
  Line line;
  while (lines.Next(line)) {
    const LineMeaning meaning = Classify(line.content);
    if (meaning.kind == LineKind::kSection && EqualsIgnoringAsciiCase(meaning.name, section)) {
      const std::size_t start = line.End();
      while (lines.Next(line)) {
        if (Classify(line.content).kind == LineKind::kSection) {
          return contents.substr(start, line.offset - start);
        }
      }
      return contents.substr(start);
    }
  }
  return std::nullopt;
}

std::optional<std::string_view> FindIniKey(std::string_view section_lines, std::string_view key) {
  LineCursor lines(section_lines);
  Line line;
  while (lines.Next(line)) {
    const LineMeaning meaning = Classify(line.content);
    if (meaning.kind == LineKind::kKey && EqualsIgnoringAsciiCase(meaning.name, key)) {
      return meaning.value;
    }
  }
  return std::nullopt;
}

std::string ApplyIniChanges(std::string_view contents, const std::vector<IniChange>& changes) {
  std::vector<SectionEdit> sections = GroupChanges(changes);
  const std::string_view line_end = LocateEdits(contents, sections);

  // The edits in the order of the text: replaced key lines' contents, and
  // the new key lines of each section found.
  struct Edit {
    std::size_t from;
    std::size_t to;  // == from for an insertion
    const KeyEdit* key;
    const SectionEdit* section;
  };
  std::vector<Edit> edits;
  for (const SectionEdit& section : sections) {
    bool adds_keys = false;
    for (const KeyEdit& key : section.keys) {
      if (key.line) {
        edits.push_back(
            {key.line->offset, key.line->offset + key.line->content.size(), &key, nullptr});
      }
      adds_keys = adds_keys || !key.line;
    }
    if (section.found && adds_keys) {
      edits.push_back({section.insert_at, section.insert_at, nullptr, &section});
    }
  }
  std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) {
    return a.from != b.from ? a.from < b.from : a.to < b.to;
  });

  std::string text;
  text.reserve(contents.size() + 256);
  std::size_t copied = 0;
  for (const Edit& edit : edits) {
    text.append(contents.substr(copied, edit.from - copied));
    copied = edit.to;
    if (edit.key != nullptr) {
      text.append(edit.key->file_name).append("=").append(edit.key->value);
      continue;
    }
    if (edit.section->insert_after_open) {
      text.append(line_end);
    }
    // A lone "\r" before a line that starts with "\n" would join it into
    // one line end, and a blank line would be lost.
    const bool joins = line_end == "\r" && contents.substr(edit.from).starts_with('\n');
    for (const KeyEdit& key : edit.section->keys) {
      if (!key.line) {
        AppendKeyLine(text, key.key, key.value, joins ? "\r\n" : line_end);
      }
    }
  }
  text.append(contents.substr(copied));

  bool line_open = text.size() > MarkSize(text) && text.back() != '\n' && text.back() != '\r';
  for (const SectionEdit& section : sections) {
    if (section.found) {
      continue;
    }
    if (line_open) {
      text.append(line_end);
      line_open = false;
    }
    text.append("[").append(section.name).append("]").append(line_end);
    for (const KeyEdit& key : section.keys) {
      AppendKeyLine(text, key.key, key.value, line_end);
    }
  }
  return text;
}

}  // namespace tovrate
