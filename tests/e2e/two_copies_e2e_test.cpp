// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Two copies of the real program closed at the same moment, as a logout
// closes them: both end without an error box, and the settings file they
// share keeps every key once and the user's own section.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/program_fixture.h"

namespace tovrate::testing {
namespace {

// TOVRATE_PAIRED_CLOSES runs more rounds by hand.
int Rounds() {
  const char* rounds = std::getenv("TOVRATE_PAIRED_CLOSES");
  return rounds != nullptr && std::atoi(rounds) > 0 ? std::atoi(rounds) : 3;
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

class TwoCopiesTest : public ProgramTest {};

TEST_F(TwoCopiesTest, ClosedTogetherTheyLoseNothingAndShowNoBox) {
  ASSERT_NO_FATAL_FAILURE(
      WriteSettings("[Form]\nTop=100\nLeft=200\nHour=2\nFilmSize=1400\n"
                    "[Other]\nKeep=mine\n"));
  const std::vector<std::string> environment = ProgramStartEnvironment();
  for (int round = 1; round <= Rounds(); ++round) {
    SCOPED_TRACE(::testing::Message() << "round " << round);
    const pid_t first = Server().Spawn({Program()}, environment);
    const pid_t second = Server().Spawn({Program()}, environment);
    std::vector<unsigned long> windows;
    EXPECT_TRUE(WaitUntil(
        [&] {
          windows = User().ManagedWindows(kWindowTitle);
          return windows.size() == 2;
        },
        30000))
        << windows.size() << " windows";
    User().CloseThroughWindowManager(windows);
    // A copy that shows the error box keeps its window open and does not end.
    EXPECT_EQ(WaitForExit(first, 15000), 0);
    EXPECT_EQ(WaitForExit(second, 15000), 0);

    const std::string text = ReadSettings();
    EXPECT_TRUE(text.starts_with("[Form]\n")) << text;
    for (const char* key : {"Top=", "Left=", "Hour=2\n", "Minute=30\n", "Second=0\n", "Blink=2\n",
                            "FilmSize=1400\n", "Remember=1\n"}) {
      EXPECT_EQ(Count(text, std::string("\n") + key), 1) << key << " in\n" << text;
    }
    EXPECT_TRUE(text.ends_with("[Other]\nKeep=mine\n")) << text;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(FsPath(Path("bin")))) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"tovrate", "tovrate.ini"}));
    if (HasFailure()) {
      break;
    }
  }
}

}  // namespace
}  // namespace tovrate::testing
