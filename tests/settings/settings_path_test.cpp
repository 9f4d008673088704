// The settings file's path: beside the program file, named after it.
#include "settings/settings_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace tovrate {
namespace {

TEST(SettingsPathTest, ReplacesOrAddsTheExtensionOfTheFileName) {
  const struct {
    const char* program;
    PathStyle style;
    const char* settings;
  } cases[] = {
      {"/opt/tools/calc", PathStyle::kPosix, "/opt/tools/calc.ini"},
      {"/opt/v1.2/tovrate", PathStyle::kPosix, "/opt/v1.2/tovrate.ini"},
      {"/opt/tovrate.bin", PathStyle::kPosix, "/opt/tovrate.ini"},
      {"/opt/tovrate.tar.gz", PathStyle::kPosix, "/opt/tovrate.tar.ini"},
      {"/opt/tovrate.", PathStyle::kPosix, "/opt/tovrate.ini"},
      {"/opt/a.b\\c", PathStyle::kPosix, "/opt/a.ini"},  // "\" is part of a POSIX name
      {"tovrate", PathStyle::kPosix, "tovrate.ini"},
      {"D:\\Tools\\calc.exe", PathStyle::kWindows, "D:\\Tools\\calc.ini"},
      {"D:\\v1.2\\calc", PathStyle::kWindows, "D:\\v1.2\\calc.ini"},
      {"D:/v1.2/calc", PathStyle::kWindows, "D:/v1.2/calc.ini"},
      {"D:calc.exe", PathStyle::kWindows, "D:calc.ini"},
      {"D:.x\\calc", PathStyle::kWindows, "D:.x\\calc.ini"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(SettingsPathForProgram(c.program, c.style), c.settings);
  }
}

TEST(SettingsPathTest, FollowsTheProgramFileNotTheCurrentFolder) {
  const std::string program = ProgramFilePath();
  EXPECT_TRUE(std::filesystem::path(program).is_absolute()) << program;
  EXPECT_TRUE(std::filesystem::equivalent(program, "/proc/self/exe")) << program;
  EXPECT_EQ(std::filesystem::path(program).filename(), "settings_tests");

  const auto folder = std::filesystem::current_path();
  std::filesystem::current_path("/");
  EXPECT_EQ(SettingsFilePath(), program + ".ini");
  std::filesystem::current_path(folder);
}

}  // namespace
}  // namespace tovrate
