// Where the settings file lies: beside the program file, named after it.
#pragma once

#include <string>
#include <string_view>

namespace tovrate {

// How a path separates its folders: POSIX by "/", Windows by "\", "/" and
// the drive's ":".
enum class PathStyle { kPosix, kWindows };

// The path style of the system the program runs on.
#ifdef _WIN32
inline constexpr PathStyle kHostPathStyle = PathStyle::kWindows;
#else
inline constexpr PathStyle kHostPathStyle = PathStyle::kPosix;
#endif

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

// The settings file path of the running program:
// SettingsPathForProgram(ProgramFilePath()). Throws as ProgramFilePath.
std::string SettingsFilePath();

}  // namespace tovrate
