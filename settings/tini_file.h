// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The INI-file object the settings are read and written with. It has the
// semantics of the Windows private-profile functions as the program relies
// on them; ini_text.h gives the file format and the reading rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/file_system.h"
#include "settings/ini_text.h"

namespace tovrate {

// Keys to be set together, collected in memory: TIniFile::Write applies them
// to the file's text in the order they were set and replaces the file once.
class TIniChanges {
 public:
  // Sets `key` in `section` to `value`, as TIniFile::WriteString would.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  // WriteString of the plain decimal text of `value` ("-5", "0").
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
  // WriteString of "1" for true, "0" for false.
  void WriteBool(std::string_view section, std::string_view key, bool value);

  // `text` with every change applied in order (ApplyIniChanges).
  std::string ApplyTo(std::string_view text) const;

  // Whether a section, a key or a value holds a line end ("\r" or "\n"),
  // which would write lines of its own into the file.
  [[nodiscard]] bool HoldsLineEnd() const;

 private:
  std::vector<IniChange> changes_;
};

// One section of an INI file as it was read at one moment, with the reading
// rules of TIniFile: the load reads the file once through it.
class TIniSection {
 public:
  // As TIniFile's reads, on the section's lines as they were read.
  [[nodiscard]] std::string ReadString(std::string_view key, std::string_view default_value) const;
  [[nodiscard]] std::int32_t ReadInteger(std::string_view key, std::int32_t default_value) const;
  [[nodiscard]] bool ReadBool(std::string_view key, bool default_value) const;

 private:
  friend class TIniFile;
  TIniSection(std::string text, std::string_view section);

  std::string text_;                  // the file's whole text, so that no copy of a part is made
  std::optional<std::size_t> start_;  // where the section's lines lie in it
  std::size_t size_ = 0;
};

// An INI file bound to a path. The object holds nothing but the path: every
// read sees the file's current contents on disk, and every write has updated
// the file before it returns. Nothing is held open or locked between calls.
// The file is UTF-8, or UTF-16 with or without a byte-order mark
// (ini_encoding.h), and stays in its encoding; new lines end as the file's
// lines do.
class TIniFile {
 public:
  // Binds the object to the file `file_name` (a full path); touches no file.
  // All access goes through `file_system`, which must outlive the object.
  explicit TIniFile(std::string file_name, FileSystem& file_system = SystemFileSystem());

  // The path the object is bound to.
  const std::string& FileName() const { return file_name_; }

  // The value of `key` in `section` by the string rule (IniStringValue:
  // surrounding quotation marks removed, cut to 2047 characters); a present
  // key with an empty value gives "". `default_value` when the file, the
  // section or the key is missing or the file cannot be read. Never throws.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view default_value) const;

  // ReadString with an empty default, read by the integer rule
  // (ParseInt32); `default_value` when that text breaks the rule. Never
  // throws.
  std::int32_t ReadInteger(std::string_view section, std::string_view key,
                           std::int32_t default_value) const;

  // ReadInteger with the default 1 for true and 0 for false; true when the
  // integer is not 0 ("2" and "-1" are true). Never throws.
  bool ReadBool(std::string_view section, std::string_view key, bool default_value) const;

  // The section `section` as the file holds it now, read once; a missing or
  // unreadable file, or a missing section, reads every key as missing.
  // Never throws.
  [[nodiscard]] TIniSection ReadSection(std::string_view section) const;

  // Applies all of `changes` to the file's text (TIniChanges::ApplyTo),
  // creating keys, sections or the file as needed, and keeping everything
  // else in the file byte for byte. The file is replaced once, as a whole
  // (ReplaceFileContents), so it holds all of the changes or none of them.
  // Writers in other processes wait (FileUpdateLock) from the read of the
  // old text to the rename, so each one's changes apply to what the one
  // before it wrote: the last writer's value of a key wins, and keys it does
  // not set stay as the others left them.
  // Throws EIniFileException "Unable to write to <FileName()>" when the write
  // cannot be made, or when a change holds a line end (HoldsLineEnd); the
  // file then keeps its old contents.
  void Write(const TIniChanges& changes);

  // Write of the one change of `key` in `section` to `value`.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);

  // WriteString of the plain decimal text of `value` ("-5", "0"). Throws as
  // WriteString.
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);

  // WriteString of "1" for true, "0" for false. Throws as WriteString.
  void WriteBool(std::string_view section, std::string_view key, bool value);

 private:
  std::string file_name_;
  FileSystem* file_system_;
};

}  // namespace tovrate
