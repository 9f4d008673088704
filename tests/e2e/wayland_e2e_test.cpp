// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The real program on weston, a strict Wayland compositor, through Qt's own
// title bar: maximising and restoring keep the program and its input, and
// every close ends the process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QLibraryInfo>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "tests/e2e/desktop_user.h"
#include "tests/e2e/program_fixture.h"
#include "tests/e2e/weston_session.h"
#include "tests/support/temp_folder.h"

namespace tovrate::testing {
namespace {

constexpr int kShowTimeoutMs = 15000;
constexpr int kExitTimeoutMs = 10000;
constexpr int kClickAnswerMs = 2000;

// Places relative to the client area's top-left corner, where the banner
// starts. Qt's title bar is 30 px high above it, with 3 px borders: its
// maximise button is the second from the right, the close box the first.
constexpr ScreenPoint kMaximiseButton{258, -15};
constexpr ScreenPoint kCloseBox{282, -15};
// The restore button, shown in a maximised window.
constexpr ScreenPoint kRestoreButton{404, 20};
// A point of the window's own colour left of the report box, and one that
// only a maximised window covers.
constexpr ScreenPoint kWindowColour{3, 330};
constexpr ScreenPoint kBeyondTheDesignedArea{600, 330};

ScreenPoint Offset(ScreenPoint origin, ScreenPoint by) {
  return {origin.x + by.x, origin.y + by.y};
}

bool Running(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == 0;
}

class WaylandProgram : public TempFolderTest {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "weston", "xdotool"}) {
      if (!OnPath(tool)) {
        GTEST_SKIP() << tool << " is not installed";
      }
    }
    const std::filesystem::path plugin =
        std::filesystem::path(QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString()) /
        "platforms" / "libqwayland-generic.so";
    if (!std::filesystem::exists(plugin)) {
      GTEST_SKIP() << "Qt's Wayland platform (qt6-wayland) is not installed";
    }
    TempFolderTest::SetUp();
    session_ = std::make_unique<WestonSession>(Path("runtime"));
    ASSERT_TRUE(session_->Available()) << session_->Problem();
    program_ = Path("tovrate");
    std::filesystem::copy_file(TOVRATE_PROGRAM, FsPath(program_));
  }

  void TearDown() override {
    if (running_ > 0) {
      WaitForExit(running_, 0);  // kills it
    }
    session_.reset();
    TempFolderTest::TearDown();
  }

  void WriteSettings(const std::string& text) const {
    std::ofstream file(FsPath(program_ + ".ini"), std::ios::binary);
    file << text;
    ASSERT_TRUE(file.good());
  }

  std::string ReadSettings() const {
    std::ifstream file(FsPath(program_ + ".ini"), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // Starts the program and gives where its client area shows.
  ScreenPoint Start(bool maximised = false, const std::vector<std::string>& environment = {}) {
    running_ = session_->Spawn({program_}, ProgramStartEnvironment(environment));
    EXPECT_GT(running_, 0);
    return WaitForWindow(maximised);
  }

  // How the window shows in one shot of the screen: where its client area
  // starts, and whether it is maximised (its colour then reaches beyond
  // the designed area); nothing when it does not show.
  struct WindowLook {
    ScreenPoint client;
    bool maximised = false;
    bool operator==(const WindowLook&) const = default;
  };
  std::optional<WindowLook> Look() const {
    const ScreenShot shot = session_->Shoot();
    const std::optional<ScreenPoint> client = shot.FindPicture(TOVRATE_BANNER);
    if (!client) {
      return std::nullopt;
    }
    return WindowLook{*client, shot.SameColour(Offset(*client, kWindowColour),
                                               Offset(*client, kBeyondTheDesignedArea))};
  }

  // Whether the window shows now, maximised or not as `maximised` says,
  // alike in two shots one after the other: weston, starved, may be caught
  // between the pieces of one frame. Where its client area starts goes to
  // `client`.
  bool ShowsAs(bool maximised, std::optional<ScreenPoint>& client) const {
    const std::optional<WindowLook> look = Look();
    if (!look || look->maximised != maximised || Look() != look) {
      return false;
    }
    client = look->client;
    return true;
  }

  // The failure message of a window that did not show as `maximised` says.
  std::string NotShownAs(bool maximised) const {
    return std::string("the window did not show ") + (maximised ? "maximised" : "normal") +
           "; the program " + (Running(running_) ? "runs" : "has ended");
  }

  // Waits until the window shows, maximised or not as `maximised` says, and
  // gives where its client area starts.
  ScreenPoint WaitForWindow(bool maximised) {
    std::optional<ScreenPoint> now;
    EXPECT_TRUE(WaitUntil([&] { return ShowsAs(maximised, now); }, kShowTimeoutMs))
        << NotShownAs(maximised);
    return now.value_or(ScreenPoint{});
  }

  // Clicks `button` of the window at `client` until the window shows as
  // `maximised` says; gives where its client area starts then. A click that
  // comes with the window's first frames is now and then lost, as it would
  // be for a person, who would click again; but only while the window
  // shows as it did: once a click has been taken, the button's place may
  // lie on another control of the window it made.
  ScreenPoint ClickUntilShown(ScreenPoint client, ScreenPoint button, bool maximised) {
    const WindowLook before{client, !maximised};
    std::optional<ScreenPoint> now;
    EXPECT_TRUE(WaitUntil(
        [&] {
          if (Look() == before) {
            session_->Click(Offset(client, button));
          }
          return WaitUntil([&] { return ShowsAs(maximised, now); }, kClickAnswerMs);
        },
        kShowTimeoutMs))
        << NotShownAs(maximised);
    return now.value_or(ScreenPoint{});
  }

  // Clicks the close box until the window has gone, and gives the exit
  // status (-1: the process did not end in time after that).
  int CloseThroughTheCloseBox(ScreenPoint client) {
    EXPECT_TRUE(WaitUntil(
        [&] {
          const std::optional<WindowLook> look = Look();
          if (look && look->client == client) {
            session_->Click(Offset(client, kCloseBox));
          }
          return WaitUntil([&] { return !Look(); }, kClickAnswerMs);
        },
        kShowTimeoutMs))
        << "the window did not close";
    const int status = WaitForExit(running_, kExitTimeoutMs);
    running_ = -1;
    return status;
  }

  std::unique_ptr<WestonSession> session_;
  std::string program_;
  pid_t running_ = -1;
};

TEST_F(WaylandProgram, TitleBarMaximiseAndTheRestoreButtonKeepTheProgramAndItsInput) {
  ASSERT_NO_FATAL_FAILURE(WriteSettings("[Form]\nRemember=1\nTop=77\nLeft=123\nHour=1\n"));
  const ScreenPoint normal = Start();
  ASSERT_TRUE(Running(running_));
  // The hours field has the focus, its text selected: the typed hour
  // replaces it.
  ASSERT_TRUE(session_->PressKey("3"));

  const ScreenPoint maximised = ClickUntilShown(normal, kMaximiseButton, true);
  EXPECT_TRUE(Running(running_)) << "maximising ended the program";

  const ScreenPoint restored = ClickUntilShown(maximised, kRestoreButton, false);
  EXPECT_TRUE(Running(running_)) << "the restore button ended the program";

  EXPECT_EQ(CloseThroughTheCloseBox(restored), 0);
  // The typed hour is stored, and the place is the one loaded: Wayland
  // gives a client no place of its own.
  const std::string stored = ReadSettings();
  EXPECT_NE(stored.find("Hour=3"), std::string::npos) << stored;
  EXPECT_NE(stored.find("Top=77"), std::string::npos) << stored;
  EXPECT_NE(stored.find("Left=123"), std::string::npos) << stored;
}

TEST_F(WaylandProgram, MaximisedStartSurvivesTheRestoreButtonAndTheTitleBar) {
  const ScreenPoint maximised = Start(true, {"TOVRATE_SHOW=maximized"});
  const ScreenPoint normal = ClickUntilShown(maximised, kRestoreButton, false);
  EXPECT_TRUE(Running(running_)) << "the restore button ended the program";

  const ScreenPoint again = ClickUntilShown(normal, kMaximiseButton, true);
  EXPECT_TRUE(Running(running_)) << "maximising ended the program";

  // Maximised, the title bar spans the output: its maximise button, now
  // the restore, is 40 px from the output's right edge.
  const ScreenPoint toggle{WestonSession::kOutputWidth - 40 - again.x, kMaximiseButton.y};
  const ScreenPoint back = ClickUntilShown(again, toggle, false);
  EXPECT_TRUE(Running(running_)) << "restoring through the title bar ended the program";

  EXPECT_EQ(CloseThroughTheCloseBox(back), 0);
}

TEST_F(WaylandProgram, EveryCloseOfTwentyEndsTheProcess) {
  for (int round = 0; round < 20; ++round) {
    const ScreenPoint client = Start();
    ASSERT_EQ(CloseThroughTheCloseBox(client), 0) << "close " << round + 1;
  }
}

}  // namespace
}  // namespace tovrate::testing
