// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "settings/tini_file.h"

#include <optional>
#include <utility>

#include "base/int_text.h"
#include "settings/ini_encoding.h"
#include "settings/ini_errors.h"
#include "settings/ini_text.h"
#include "settings/ini_value.h"
#include "settings/replace_file.h"
#include "settings/update_lock.h"

namespace tovrate {

// Reads and changes keys of an ini file by working on its whole text. A read loads and decodes the
// file, locates one section and converts a key's text when asked. A write queues its changes in
// TIniChanges in call order; TIniFile::Write then reads the file afresh under a lock, applies them
// to the text and replaces the file's contents. TIniFile keeps no text between calls, so reads
// that must agree with each other should share one TIniSection.
void TIniChanges::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  changes_.push_back(IniChange{std::string(section), std::string(key), std::string(value)});
}

void TIniChanges::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, Int32ToText(value));
}

void TIniChanges::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

std::string TIniChanges::ApplyTo(std::string_view text) const {
  return ApplyIniChanges(text, changes_);
}

// Write asks this before it touches the file. A line end inside a value would start a new line in
// the text: the value "a\nTop=5" would leave "Top=5" behind as a key of its own.
bool TIniChanges::HoldsLineEnd() const {
  constexpr std::string_view kLineEnds = "\r\n";
  for (const IniChange& change : changes_) {
    for (const std::string* text : {&change.section, &change.key, &change.value}) {
      if (text->find_first_of(kLineEnds) != std::string::npos) {
        return true;
      }
    }
  }
  return false;
}

TIniSection::TIniSection(std::string text, std::string_view section) : text_(std::move(text)) {
  if (const std::optional<std::string_view> lines = FindIniSection(text_, section)) {
    // Kept as an offset, not a view, because copying or moving this object can move the characters
    // of text_. An unset start_ means the section is missing, which differs from a section found
    // with no lines.
    start_ = static_cast<std::size_t>(lines->data() - text_.data());
    size_ = lines->size();
  }
}

std::string TIniSection::ReadString(std::string_view key, std::string_view default_value) const {
  if (!start_) {
    return std::string(default_value);
  }
  const std::optional<std::string_view> raw =
      FindIniKey(std::string_view(text_).substr(*start_, size_), key);
  return raw ? IniStringValue(*raw) : std::string(default_value);
}

std::int32_t TIniSection::ReadInteger(std::string_view key, std::int32_t default_value) const {
  return ParseInt32OrDefault(ReadString(key, ""), default_value);
}

// Any nonzero integer counts as true, so "2" reads as true. The default passes through the integer
// read as 1 or 0 and comes back for a missing key or text that is no integer.
bool TIniSection::ReadBool(std::string_view key, bool default_value) const {
  return ReadInteger(key, default_value ? 1 : 0) != 0;
}

namespace {

// The file's bytes `bytes`, in `encoding`, followed by blank lines,
// together at least `at_least` bytes long. (A UTF-16 file's odd last byte
// pairs with the first byte of the blank lines: that file was no whole
// UTF-16 text before either.)
std::string PaddedIniBytes(std::string_view bytes, IniEncoding encoding, std::uint64_t at_least) {
  if (bytes.size() >= at_least) {
    return std::string(bytes);
  }
  const std::uint64_t unit = encoding == IniEncoding::kUtf8 ? 1 : 2;
  // Rounds up to whole code units. With 10 bytes, at_least 15 and UTF-16, (5 + 1) / 2 gives 3
  // units, so the result is 16 bytes long.
  const std::uint64_t count = (at_least - bytes.size() + unit - 1) / unit;
  // The count is at least 1 here, and 1 is handled apart because count - 2 would wrap round to a
  // huge length. The leading line end keeps the spaces from joining an unfinished last line.
  std::string blank = count == 1 ? "\n" : "\n" + std::string(count - 2, ' ') + "\n";
  // In the middle of the file: no byte-order mark.
  return std::string(bytes) + EncodeIniFile(IniFileText{{encoding, false}, std::move(blank), {}});
}

}  // namespace

TIniFile::TIniFile(std::string file_name, FileSystem& file_system)
    : file_name_(std::move(file_name)), file_system_(&file_system) {}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view default_value) const {
  return ReadSection(section).ReadString(key, default_value);
}

std::int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key,
                                   std::int32_t default_value) const {
  return ReadSection(section).ReadInteger(key, default_value);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool default_value) const {
  return ReadSection(section).ReadBool(key, default_value);
}

TIniSection TIniFile::ReadSection(std::string_view section) const {
  // An unreadable file reads like a missing one: reading reports no error.
  FileContents contents = file_system_->ReadFile(file_name_);
  if (contents.status != ReadStatus::kRead) {
    return TIniSection({}, section);
  }
  return TIniSection(DecodeIniFile(std::move(contents.bytes)).text, section);
}

void TIniFile::Write(const TIniChanges& changes) {
  if (changes.HoldsLineEnd()) {
    throw EIniFileException::UnableToWrite(file_name_);
  }
  // Resolved once, so that the lock, the read and the replace all act on the same file. Errors
  // still name the path the caller gave.
  const std::optional<std::string> target = FollowLinks(*file_system_, file_name_);
  if (!target) {
    throw EIniFileException::UnableToWrite(file_name_);
  }
  // Held until Write returns or throws, to cover the read as well as the replace: otherwise two
  // processes could start from the same old text and the later one would drop the other's changes.
  // Without the lock the write still goes ahead, but leaves temporary files alone, since one may
  // be in use.
  const FileUpdateLock lock(*file_system_, *target);
  if (lock.Held()) {
    RemoveStaleTemporaryFiles(*file_system_, *target);
  }
  // A file that exists but cannot be read is not overwritten: its other
  // contents would be lost.
  FileContents contents = file_system_->ReadFile(*target);
  if (contents.status == ReadStatus::kFailed) {
    throw EIniFileException::UnableToWrite(file_name_);
  }
  IniFileText file = DecodeIniFile(std::move(contents.bytes));
  file.text = changes.ApplyTo(file.text);
  const std::string bytes = EncodeIniFile(file);
  // Captures by reference, so it may run only during the ReplaceFileContents call below.
  const auto padded = [&bytes, &file](std::uint64_t at_least) {
    return PaddedIniBytes(bytes, file.form.encoding, at_least);
  };
  if (!ReplaceFileContents(*file_system_, *target, bytes, padded)) {
    throw EIniFileException::UnableToWrite(file_name_);
  }
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  TIniChanges change;
  change.WriteString(section, key, value);
  Write(change);
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  TIniChanges change;
  change.WriteInteger(section, key, value);
  Write(change);
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  TIniChanges change;
  change.WriteBool(section, key, value);
  Write(change);
}

}  // namespace tovrate
