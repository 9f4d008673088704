// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The settings file's path: beside the program file, named after it, or in
// the user's configuration folder.
#include "settings/settings_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace tovrate {
namespace {

// Checks how the settings path is derived from the program's path, which of two places is chosen,
// and how the folder for it is made. The naming, choice and configuration rules run over tables of
// plain values and touch no files. The running test program itself serves for the lookup of the
// program's path, and the tests for an installed program and for folder creation work in a
// temporary folder.
TEST(SettingsPathTest, ReplacesOrAddsTheExtensionOfTheFileName) {
  // Only a dot in the last path component starts an extension. In "D:.x\\calc" the dot belongs to
  // a folder, so ".ini" is added; in "/opt/tovrate.tar.gz" just ".gz" is replaced. With kPosix a
  // backslash separates nothing, so the name "a.b\\c" has the extension "b\\c" and becomes
  // "a.ini".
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
  // Compares the files themselves, not the spelling of the two paths, as /proc/self/exe is a link
  // to the running program.
  EXPECT_TRUE(std::filesystem::equivalent(program, "/proc/self/exe")) << program;
  EXPECT_EQ(std::filesystem::path(program).filename(), "settings_tests");

  const auto folder = std::filesystem::current_path();
  std::filesystem::current_path("/");
  // Adding ".ini" gives the expected path because the name "settings_tests" has no extension to
  // replace. A non-fatal check lets the next line run after a mismatch, so the tests that follow
  // in this process get their current folder back.
  EXPECT_EQ(SettingsFilePath(), program + ".ini");
  std::filesystem::current_path(folder);
}

TEST(SettingsPathTest, StaysBesideTheProgramUnlessItIsInstalledOrCannotWriteThere) {
  // A file beside the program wins over the other conditions. Without one, being installed or
  // having a read-only folder each leads to the configuration folder, so the row run by root goes
  // there although it could write beside the program. An empty config_home leaves nowhere else,
  // and the path stays beside the program.
  const struct {
    const char* row;
    bool file_beside;
    bool installed;
    bool folder_writable;
    const char* config_home;
    const char* settings;
  } cases[] = {
      {"build folder", false, false, true, "/home/u/.config", "/p/bin/tovrate.ini"},
      {"read-only copy", false, false, false, "/home/u/.config",
       "/home/u/.config/tovrate/tovrate.ini"},
      {"installed", false, true, false, "/home/u/.config", "/home/u/.config/tovrate/tovrate.ini"},
      {"installed, run by root", false, true, true, "/root/.config",
       "/root/.config/tovrate/tovrate.ini"},
      {"installed, file beside", true, true, false, "/home/u/.config", "/p/bin/tovrate.ini"},
      {"read-only copy, file beside", true, false, false, "/home/u/.config", "/p/bin/tovrate.ini"},
      {"trailing slash", false, true, false, "/cfg/", "/cfg/tovrate/tovrate.ini"},
      {"no configuration folder", false, true, false, "", "/p/bin/tovrate.ini"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    SettingsPlace place;
    place.program_path = "/p/bin/tovrate";
    place.file_beside_program = c.file_beside;
    place.installed = c.installed;
    place.program_folder_writable = c.folder_writable;
    place.config_home = c.config_home;
    EXPECT_EQ(ChooseSettingsPath(place), c.settings);
  }
}

TEST(SettingsPathTest, ConfigHomeFollowsTheXdgRules) {
  // XDG_CONFIG_HOME counts only when it is an absolute path; unset, empty or relative, it gives
  // way to ".config" under HOME. HOME must be absolute too, or the result is empty. A HOME of "/"
  // gives "/.config", without a doubled slash.
  const struct {
    const char* xdg_config_home;
    const char* home;
    const char* config_home;
  } cases[] = {
      {"/x/cfg", "/home/u", "/x/cfg"},
      {nullptr, "/home/u", "/home/u/.config"},
      {"", "/home/u", "/home/u/.config"},
      {"relative/cfg", "/home/u", "/home/u/.config"},
      {nullptr, "/", "/.config"},
      {nullptr, "relative", ""},
      {nullptr, nullptr, ""},
      {"/x/cfg", nullptr, "/x/cfg"},
  };
  for (const auto& c : cases) {
    // An unset variable is a null pointer here, spelled out to tell it from an empty one.
    SCOPED_TRACE(::testing::Message()
                 << "XDG_CONFIG_HOME=" << (c.xdg_config_home ? c.xdg_config_home : "(unset)")
                 << " HOME=" << (c.home ? c.home : "(unset)"));
    EXPECT_EQ(ConfigHome(c.xdg_config_home, c.home), c.config_home);
  }
}

class InstalledProgramTest : public TempFolderTest {};

TEST_F(InstalledProgramTest, NeedsTheBinFolderAndItsPrefixsDesktopEntry) {
  // No program file is created in this test, so the answers rest on the path's shape and on the
  // desktop entry named after the id.
  constexpr const char* kId = "org.example.app";
  std::filesystem::create_directories(Path("prefix/share/applications"));
  MakeFile("prefix/share/applications/org.other.app.desktop", 1);
  EXPECT_FALSE(IsInstalledProgram(Path("prefix/bin/tovrate"), kId)) << "another program's entry";

  MakeFile("prefix/share/applications/org.example.app.desktop", 1);
  EXPECT_TRUE(IsInstalledProgram(Path("prefix/bin/tovrate"), kId));
  EXPECT_FALSE(IsInstalledProgram(Path("prefix/libexec/tovrate"), kId)) << "not in bin";
  EXPECT_FALSE(IsInstalledProgram(Path("prefix/sbin/tovrate"), kId)) << "not in bin";
  // The prefix is the folder above bin, here prefix/share, and that one has no share/applications
  // of its own.
  EXPECT_FALSE(IsInstalledProgram(Path("prefix/share/bin/tovrate"), kId)) << "another prefix";
}

class SettingsFolderCreationTest : public TempFolderTest {};

TEST_F(SettingsFolderCreationTest, MakesTheMissingFoldersForTheOwnerOnly) {
  CreateSettingsFolder(Path("config/tovrate/tovrate.ini"));
  for (const char* folder : {"config", "config/tovrate"}) {
    SCOPED_TRACE(folder);
    struct stat info {};
    ASSERT_EQ(::stat(Path(folder).c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }
  // Making the folders must not create the settings file, whose presence would look like stored
  // settings.
  EXPECT_FALSE(std::filesystem::exists(Path("config/tovrate/tovrate.ini")));
}

TEST_F(SettingsFolderCreationTest, LeavesAnExistingFolderAsItIs) {
  // The mode is set by chmod afterwards because the umask may cut what create_directory gives.
  // 0755 differs from the 0700 of a newly made folder, so a changed mode would show.
  std::filesystem::create_directory(Path("config"));
  ::chmod(Path("config").c_str(), 0755);
  CreateSettingsFolder(Path("config/tovrate.ini"));
  struct stat info {};
  ASSERT_EQ(::stat(Path("config").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0755u);
}

}  // namespace
}  // namespace tovrate
