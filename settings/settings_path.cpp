// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "settings/settings_path.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "base/errors.h"
#include "base/file_length_errno.h"
#include "settings/file_system.h"
#include "settings/path_parts.h"

namespace tovrate {

namespace {

// Works out where the running program keeps its settings and makes the folder for them.
// SettingsFilePath gathers the facts from the system, the program's own path first because three
// of the others are derived from it, and ChooseSettingsPath decides from those facts alone.
// CreateSettingsFolder is a separate step, so finding the path changes nothing on disk.
constexpr char kSelfLink[] = "/proc/self/exe";
constexpr std::string_view kDeletedMark = " (deleted)";
constexpr std::string_view kSettingsFolderName = "tovrate";
constexpr std::string_view kSettingsFileName = "tovrate.ini";

#ifndef TOVRATE_APPLICATION_ID
#error "the build gives TOVRATE_APPLICATION_ID, the application id"
#endif

std::string_view Separators(PathStyle style) {
  return style == PathStyle::kWindows ? std::string_view("\\/:") : std::string_view("/");
}

// Follows links, so a dangling link counts as missing, and so does a path that stat cannot reach.
bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool IsAbsolute(const char* path) {
  return path != nullptr && path[0] == '/';
}

// HOME, or the account's home folder when HOME is not set.
const char* HomeFolder() {
  if (const char* home = std::getenv("HOME")) {
    return home;
  }
  // The record belongs to the C library and a later account look-up may overwrite it, so the
  // result has to be copied soon, as ConfigHome does.
  const passwd* account = ::getpwuid(::getuid());
  return account == nullptr ? nullptr : account->pw_dir;
}

}  // namespace

std::string SettingsPathForProgram(std::string_view program_path, PathStyle style) {
  const std::size_t separator = program_path.find_last_of(Separators(style));
  const std::size_t name_start = separator == std::string_view::npos ? 0 : separator + 1;
  const std::size_t dot = program_path.rfind('.');
  // A dot counts only from the start of the file name on: in "/opt/v1.2/tovrate" the last dot is
  // at 7 and the name starts at 10, so nothing is cut and ".ini" is appended.
  const bool has_extension = dot != std::string_view::npos && dot >= name_start;
  return std::string(program_path.substr(0, has_extension ? dot : program_path.size())) + ".ini";
}

std::string ProgramFilePath() {
  // The file system's look-up leaves errno as the failed readlink set it.
  std::optional<std::string> target = SystemFileSystem().LinkTarget(kSelfLink);
  if (!target) {
    throw EInOutError(InOutErrorCodeForErrno(errno, kSelfLink));
  }
  // The mark is cut only when no file bears the full name, since a program file may really be
  // called "x (deleted)".
  if (target->ends_with(kDeletedMark) && !Exists(*target)) {
    target->resize(target->size() - kDeletedMark.size());
  }
  return *target;
}

std::string ConfigHome(const char* xdg_config_home, const char* home) {
  if (IsAbsolute(xdg_config_home)) {
    return xdg_config_home;
  }
  if (IsAbsolute(home)) {
    std::string folder = home;
    if (!folder.ends_with('/')) {
      folder += '/';
    }
    return folder + ".config";
  }
  return {};
}

bool IsInstalledProgram(const std::string& program_path, std::string_view application_id) {
  const std::string bin = FolderOf(program_path);
  if (NameOf(bin) != "bin") {
    return false;
  }
  return Exists(FolderOf(bin) + "/share/applications/" + std::string(application_id) + ".desktop");
}

std::string ChooseSettingsPath(const SettingsPlace& place) {
  // A file already beside the program wins even when the program is installed, so existing
  // settings stay in use.
  if (place.file_beside_program || place.config_home.empty() ||
      (!place.installed && place.program_folder_writable)) {
    return SettingsPathForProgram(place.program_path);
  }
  std::string path = place.config_home;
  if (!path.ends_with('/')) {
    path += '/';
  }
  return path.append(kSettingsFolderName).append("/").append(kSettingsFileName);
}

std::string SettingsFilePath() {
  SettingsPlace place;
  place.program_path = ProgramFilePath();
  place.file_beside_program = Exists(SettingsPathForProgram(place.program_path));
  place.installed = IsInstalledProgram(place.program_path, TOVRATE_APPLICATION_ID);
  // Making a new entry in a folder takes both the write and the search permission.
  place.program_folder_writable = ::access(FolderOf(place.program_path).c_str(), W_OK | X_OK) == 0;
  place.config_home = ConfigHome(std::getenv("XDG_CONFIG_HOME"), HomeFolder());
  return ChooseSettingsPath(place);
}

void CreateSettingsFolder(const std::string& settings_path) {
  const std::string folder = FolderOf(settings_path);
  if (folder.empty() || Exists(folder)) {
    return;
  }
  // mkdir makes one level at a time, so the parents come first; the recursion ends at the nearest
  // folder that exists.
  CreateSettingsFolder(folder);
  ::mkdir(folder.c_str(), 0700);  // a failure shows at the first write
}

}  // namespace tovrate
