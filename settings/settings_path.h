// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Where the settings file lies: beside the program file, named after it, or
// in the user's configuration folder when the program is installed or its
// own folder cannot take the file.
#pragma once

#include <string>
#include <string_view>

namespace tovrate {

// How a path separates its folders: POSIX by "/", Windows by "\", "/" and
// the drive's ":".
enum class PathStyle { kPosix, kWindows };

// The path style of the systems the settings are built for.
inline constexpr PathStyle kHostPathStyle = PathStyle::kPosix;

// The settings file path for the program file `program_path`: its extension
// (from the last "." after the last separator of `style`) replaced by
// ".ini", or ".ini" appended when the file name holds no "."; a "." in a
// folder name is no extension. "/opt/tovrate.bin" -> "/opt/tovrate.ini",
// "/opt/v1.2/tovrate" -> "/opt/v1.2/tovrate.ini", "D:\Tools\calc.exe" ->
// "D:\Tools\calc.ini" (Windows style).
std::string SettingsPathForProgram(std::string_view program_path, PathStyle style = kHostPathStyle);

// The full path of the running program's own file, with symbolic links
// resolved: on Linux the target of /proc/self/exe (without the " (deleted)"
// the system adds when the file has been replaced while the program runs).
// Never the command line or the current folder. Throws EInOutError when the
// system does not tell it.
std::string ProgramFilePath();

// The user's configuration folder after the XDG base directory rules:
// `xdg_config_home` when it is an absolute path, else `home` + "/.config"
// when `home` is an absolute path; empty when neither is (a relative value
// counts as unset). Either argument may be null.
std::string ConfigHome(const char* xdg_config_home, const char* home);

// Whether `program_path` is installed: it sits in the "bin" folder of a
// prefix whose share/applications holds the desktop entry
// "<application_id>.desktop".
bool IsInstalledProgram(const std::string& program_path, std::string_view application_id);

// What decides where the settings file of a program lies.
struct SettingsPlace {
  std::string program_path;
  bool file_beside_program = false;  // SettingsPathForProgram(program_path) exists
  bool installed = false;            // IsInstalledProgram
  bool program_folder_writable = false;
  std::string config_home;  // ConfigHome; empty when unknown
};

// The settings file for `place`: beside the program when a file lies there
// already, or when the program is not installed and may write its folder;
// otherwise "<config_home>/tovrate/tovrate.ini". With no configuration
// folder known it stays beside the program.
std::string ChooseSettingsPath(const SettingsPlace& place);

// The settings file path of the running program: ChooseSettingsPath for
// ProgramFilePath(), the files beside it, $XDG_CONFIG_HOME and $HOME (or
// the account's home folder when HOME is not set). Touches no file. Throws
// as ProgramFilePath.
std::string SettingsFilePath();

// Makes the folders on the way to the file `settings_path` that are missing,
// each readable by its owner only, as the XDG rules ask for a configuration
// folder. Reports nothing: a folder that cannot be made shows as the failure
// of the first write into it.
void CreateSettingsFolder(const std::string& settings_path);

}  // namespace tovrate
