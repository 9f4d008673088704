#include "settings/ini_text.h"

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
};

// The text cut into lines after an optional byte-order mark, which goes to
// `mark`. A line ends in "\r\n", "\n" or a lone "\r". A text ending in a
// line end has no empty line after it.
std::vector<Line> SplitLines(std::string_view text, std::string_view& mark) {
  mark = text.starts_with(kByteOrderMark) ? kByteOrderMark : std::string_view{};
  text.remove_prefix(mark.size());
  std::vector<Line> lines;
  while (!text.empty()) {
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view content = text.substr(0, end);
    std::size_t ending_size = 0;
    if (end != std::string_view::npos) {
      ending_size = text.substr(end, 2) == "\r\n" ? 2 : 1;
    }
    lines.push_back(Line{content, text.substr(content.size(), ending_size)});
    text.remove_prefix(content.size() + ending_size);
  }
  return lines;
}

// The line end that new lines get: the file's first one, "\n" when it has
// none.
std::string_view LineEndOf(const std::vector<Line>& lines) {
  for (const Line& line : lines) {
    if (!line.ending.empty()) {
      return line.ending;
    }
  }
  return "\n";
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

// Where a section and a key stand among the lines.
struct Location {
  std::optional<std::size_t> header;    // the section's header line
  std::optional<std::size_t> key;       // the key's line
  std::optional<std::size_t> last_key;  // the section's last key line
};

Location Locate(const std::vector<Line>& lines, std::string_view section, std::string_view key) {
  Location where;
  std::size_t i = 0;
  for (; i < lines.size() && !where.header; ++i) {
    const LineMeaning meaning = Classify(lines[i].content);
    if (meaning.kind == LineKind::kSection && EqualsIgnoringAsciiCase(meaning.name, section)) {
      where.header = i;
    }
  }
  for (; i < lines.size() && where.header; ++i) {
    const LineMeaning meaning = Classify(lines[i].content);
    if (meaning.kind == LineKind::kSection) {
      break;
    }
    if (meaning.kind == LineKind::kKey) {
      where.last_key = i;
      if (!where.key && EqualsIgnoringAsciiCase(meaning.name, key)) {
        where.key = i;
      }
    }
  }
  return where;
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

std::optional<std::string_view> FindIniValue(std::string_view contents, std::string_view section,
                                             std::string_view key) {
  std::string_view mark;
  const std::vector<Line> lines = SplitLines(contents, mark);
  const Location where = Locate(lines, section, key);
  if (!where.key) {
    return std::nullopt;
  }
  return Classify(lines[*where.key].content).value;
}

std::string SetIniValue(std::string_view contents, std::string_view section, std::string_view key,
                        std::string_view value) {
  std::string_view mark;
  const std::vector<Line> lines = SplitLines(contents, mark);
  const Location where = Locate(lines, section, key);
  const std::string_view line_end = LineEndOf(lines);
  const std::string key_line = std::string(key) + "=" + std::string(value) + std::string(line_end);

  std::string text(mark);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (where.key == i) {
      text += Classify(lines[i].content).name;
      text += "=";
      text += value;
    } else {
      text += lines[i].content;
    }
    text += lines[i].ending;
    if (!where.key && where.header && i == where.last_key.value_or(*where.header)) {
      if (lines[i].ending.empty()) {
        text += line_end;
      }
      text += key_line;
    }
  }
  if (!where.header) {
    if (!lines.empty() && lines.back().ending.empty()) {
      text += line_end;
    }
    text += "[" + std::string(section) + "]" + std::string(line_end) + key_line;
  }
  return text;
}

}  // namespace tovrate
