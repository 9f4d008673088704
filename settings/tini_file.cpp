#include "settings/tini_file.h"

#include <optional>
#include <utility>

#include "base/int_text.h"
#include "settings/ini_errors.h"
#include "settings/ini_text.h"
#include "settings/ini_value.h"
#include "settings/replace_file.h"

namespace tovrate {

TIniFile::TIniFile(std::string file_name, FileSystem& file_system)
    : file_name_(std::move(file_name)), file_system_(&file_system) {}

std::string TIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view default_value) const {
  // An unreadable file reads like a missing one: reading reports no error.
  const FileContents contents = file_system_->ReadFile(file_name_);
  if (contents.status != ReadStatus::kRead) {
    return std::string(default_value);
  }
  const std::optional<std::string_view> raw = FindIniValue(contents.bytes, section, key);
  return raw ? IniStringValue(*raw) : std::string(default_value);
}

std::int32_t TIniFile::ReadInteger(std::string_view section, std::string_view key,
                                   std::int32_t default_value) const {
  return ParseInt32OrDefault(ReadString(section, key, ""), default_value);
}

bool TIniFile::ReadBool(std::string_view section, std::string_view key, bool default_value) const {
  return ReadInteger(section, key, default_value ? 1 : 0) != 0;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  // A file that exists but cannot be read is not overwritten: its other
  // contents would be lost.
  const FileContents contents = file_system_->ReadFile(file_name_);
  if (contents.status == ReadStatus::kFailed ||
      !ReplaceFileContents(*file_system_, file_name_,
                           SetIniValue(contents.bytes, section, key, value))) {
    throw EIniFileException::UnableToWrite(file_name_);
  }
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, Int32ToText(value));
}

void TIniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

}  // namespace tovrate
