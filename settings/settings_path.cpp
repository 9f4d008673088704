#include "settings/settings_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "base/errors.h"
#include "base/file_length_errno.h"

namespace tovrate {

namespace {

constexpr char kSelfLink[] = "/proc/self/exe";
constexpr std::string_view kDeletedMark = " (deleted)";

std::string_view Separators(PathStyle style) {
  return style == PathStyle::kWindows ? std::string_view("\\/:") : std::string_view("/");
}

// The target of the symbolic link `link`, or no value with errno set.
std::optional<std::string> LinkTarget(const char* link) {
  std::string target(256, '\0');
  for (;;) {
    const ssize_t size = ::readlink(link, target.data(), target.size());
    if (size < 0) {
      return std::nullopt;
    }
    if (static_cast<std::size_t>(size) < target.size()) {
      target.resize(static_cast<std::size_t>(size));
      return target;
    }
    target.resize(target.size() * 2);  // possibly cut: try again with more room
  }
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

std::string SettingsPathForProgram(std::string_view program_path, PathStyle style) {
  const std::size_t separator = program_path.find_last_of(Separators(style));
  const std::size_t name_start = separator == std::string_view::npos ? 0 : separator + 1;
  const std::size_t dot = program_path.rfind('.');
  const bool has_extension = dot != std::string_view::npos && dot >= name_start;
  return std::string(program_path.substr(0, has_extension ? dot : program_path.size())) + ".ini";
}

std::string ProgramFilePath() {
  std::optional<std::string> target = LinkTarget(kSelfLink);
  if (!target) {
    throw EInOutError(InOutErrorCodeForErrno(errno, kSelfLink));
  }
  if (target->ends_with(kDeletedMark) && !Exists(*target)) {
    target->resize(target->size() - kDeletedMark.size());
  }
  return *target;
}

std::string SettingsFilePath() {
  return SettingsPathForProgram(ProgramFilePath());
}

}  // namespace tovrate
