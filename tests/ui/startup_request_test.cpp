// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// What a start asks for on the command line and in TOVRATE_SHOW.
#include "ui/startup_request.h"

#include <gtest/gtest.h>

#include <vector>

namespace tovrate::ui {
namespace {

// The program's name, `arguments` and the closing null, as main gets them.
std::vector<const char*> Argv(const std::vector<const char*>& arguments) {
  // The vector holds one entry more than argc would count, because of the closing null, so callers
  // pass size() - 1. It keeps pointers, not copies, so the strings behind them have to outlive the
  // call.
  std::vector<const char*> argv = {"tovrate"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  argv.push_back(nullptr);
  return argv;
}

// Matching is exact and looks at the first argument alone: "--versions" and "-version" are not
// options, and "--help" after a film asks for nothing.
TEST(StartupRequestTest, OnlyTheFirstArgumentAsksForVersionOrHelp) {
  const struct {
    std::vector<const char*> arguments;  // after the program name
    StartupRequest request;
  } cases[] = {
      {{}, StartupRequest::kWindow},
      {{"--version"}, StartupRequest::kVersion},
      {{"--help"}, StartupRequest::kHelp},
      {{"-h"}, StartupRequest::kHelp},
      {{"--version", "--help"}, StartupRequest::kVersion},
      // Anything else opens the window (one film fills its length).
      {{"film.avi"}, StartupRequest::kWindow},
      {{"--versions"}, StartupRequest::kWindow},
      {{"-version"}, StartupRequest::kWindow},
      {{"film.avi", "--help"}, StartupRequest::kWindow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.arguments.size() << " arguments, first "
                                      << (c.arguments.empty() ? "(none)" : c.arguments[0]));
    std::vector<const char*> argv = Argv(c.arguments);
    // argc counts the program's name but not the closing null: for {"--version", "--help"} the
    // vector has 4 entries and argc is 3.
    EXPECT_EQ(ParseStartupRequest(static_cast<int>(argv.size() - 1), argv.data()), c.request);
  }
}

// A film is named only when there is exactly one argument, it is not empty and it does not start
// with a dash. "./-odd.avi" counts because it starts with a dot, while a lone "-" does not.
TEST(StartupRequestTest, OneArgumentThatIsNoOptionNamesTheFilm) {
  const struct {
    std::vector<const char*> arguments;  // after the program name
    const char* film;                    // nullptr for none
  } cases[] = {
      {{}, nullptr},
      {{"film.avi"}, "film.avi"},
      {{"/films/Фильм 1.mkv"}, "/films/Фильм 1.mkv"},
      {{"./-odd.avi"}, "./-odd.avi"},
      // Two paths or an option: the window opens as without arguments.
      {{"film.avi", "second.avi"}, nullptr},
      {{"film.avi", "--help"}, nullptr},
      {{"--versions"}, nullptr},
      {{"-"}, nullptr},
      {{"--version"}, nullptr},
      {{""}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.arguments.size() << " arguments, first "
                                      << (c.arguments.empty() ? "(none)" : c.arguments[0]));
    std::vector<const char*> argv = Argv(c.arguments);
    const auto film = StartupFilm(static_cast<int>(argv.size() - 1), argv.data());
    // ASSERT leaves the test on a mismatch, so the comparison below never gets a null c.film.
    ASSERT_EQ(film.has_value(), c.film != nullptr);
    if (film) {
      EXPECT_EQ(*film, c.film);
    }
  }
}

// Only the beginnings, the ends and a few marks are fixed here, so the wording between them can
// change without breaking the test.
TEST(StartupRequestTest, VersionAndUsageTexts) {
  const std::string version = VersionText("2.2.0");
  EXPECT_TRUE(version.starts_with("tovrate 2.2.0\nCopyright (C) 2026 the Tovrate authors\n"))
      << version;
  // The leading newline in the searched text requires the licence to start a line of its own.
  EXPECT_NE(version.find("\nLicense GPLv3+: GNU GPL version 3 or later"), std::string::npos);
  EXPECT_TRUE(version.ends_with("\n"));
  const std::string usage = UsageText();
  EXPECT_TRUE(usage.starts_with("Usage: tovrate")) << usage;
  EXPECT_NE(usage.find("TOVRATE_SHOW"), std::string::npos) << usage;
  EXPECT_NE(usage.find("| FILM]"), std::string::npos) << usage;
  EXPECT_TRUE(usage.ends_with("\n"));
}

// Unset and empty both mean no wish and stay silent. Known words must match to the letter: a
// capital, a leading space or the British spelling brings the warning.
TEST(StartupRequestTest, WarnsOnceForAShowCommandItDoesNotKnow) {
  const struct {
    const char* value;
    bool warns;
  } cases[] = {
      {nullptr, false},    {"", false},      {"maximized", false}, {"minimized", false},
      {"Maximized", true}, {"normal", true}, {"maximised", true},  {" maximized", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value == nullptr ? "(not set)" : c.value);
    const auto warning = ShowCommandWarning(c.value);
    // Rows that warn all have a value, so once this holds, std::string(c.value) below never sees
    // null.
    ASSERT_EQ(warning.has_value(), c.warns);
    if (warning) {
      EXPECT_EQ(*warning, "tovrate: warning: TOVRATE_SHOW=\"" + std::string(c.value) +
                              "\" is not known (maximized, minimized); the window opens "
                              "normally\n");
    }
  }
}

}  // namespace
}  // namespace tovrate::ui
