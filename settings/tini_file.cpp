#include "settings/tini_file.h"

#include <optional>
#include <utility>

#include "base/int_text.h"
#include "settings/ini_encoding.h"
#include "settings/ini_errors.h"
#include "settings/ini_text.h"
#include "settings/ini_value.h"
#include "settings/replace_file.h"

namespace tovrate {

void TIniChanges::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  changes_.push_back(Change{std::string(section), std::string(key), std::string(value)});
}

void TIniChanges::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, Int32ToText(value));
}

void TIniChanges::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

std::string TIniChanges::ApplyTo(std::string_view text) const {
  std::string result(text);
  for (const Change& change : changes_) {
    result = SetIniValue(result, change.section, change.key, change.value);
  }
  return result;
}

TIniFile::TIniFile(std::string file_name, FileSystem& file_system)
    : file_name_(std::move(file_name)), file_system_(&file_system) {}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view default_value) const {
  // An unreadable file reads like a missing one: reading reports no error.
  FileContents contents = file_system_->ReadFile(file_name_);
  if (contents.status != ReadStatus::kRead) {
    return std::string(default_value);
  }
  const IniFileText file = DecodeIniFile(std::move(contents.bytes));
  const std::optional<std::string_view> raw = FindIniValue(file.text, section, key);
  return raw ? IniStringValue(*raw) : std::string(default_value);
}

std::int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key,
                                   std::int32_t default_value) const {
  return ParseInt32OrDefault(ReadString(section, key, ""), default_value);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool default_value) const {
  return ReadInteger(section, key, default_value ? 1 : 0) != 0;
}

void TIniFile::Write(const TIniChanges& changes) {
  // A file that exists but cannot be read is not overwritten: its other
  // contents would be lost.
  FileContents contents = file_system_->ReadFile(file_name_);
  if (contents.status == ReadStatus::kFailed) {
    throw EIniFileException::UnableToWrite(file_name_);
  }
  IniFileText file = DecodeIniFile(std::move(contents.bytes));
  file.text = changes.ApplyTo(file.text);
  if (!ReplaceFileContents(*file_system_, file_name_, EncodeIniFile(file))) {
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
