// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The real program read by Orca as a blind user works it, with the keyboard
// alone: the result of Start is spoken although the focus goes elsewhere,
// the bitrate scale is spoken as the bitrate it stands for, and a field's
// text as it shows it; and the places that an AT-SPI client reads on the
// same bus.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "tests/e2e/program_fixture.h"
#include "tests/e2e/screen_reader.h"

namespace tovrate::testing {
namespace {

constexpr int kSpeechTimeoutMs = 15000;

class E2eScreenReader : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) {
      return;
    }
    for (const std::string& program : ScreenReader::MissingPrograms()) {
      GTEST_SKIP() << program << " is not installed";
    }
    std::filesystem::create_directory(FsPath(Path("reader")));
    reader_ = std::make_unique<ScreenReader>(Server(), Path("reader"));
    if (!reader_->Start()) {
      GTEST_SKIP() << "Orca cannot start here: " << reader_->Problem();
    }
  }
  // Orca and its bus go first, while their display and folder still exist.
  void TearDown() override {
    reader_.reset();
    ProgramTest::TearDown();
  }

  const ScreenReader& Reader() const { return *reader_; }

  // Waits until Orca speaks, after the first `mark` utterances, one that
  // holds `text`.
  bool Speaks(std::size_t mark, const std::string& text) const {
    return SpeaksOne(mark, [&](const std::string& u) { return u.find(text) != std::string::npos; });
  }

  // Waits until Orca speaks, after the first `mark` utterances, `text`
  // as a whole utterance.
  bool Says(std::size_t mark, const std::string& text) const {
    return SpeaksOne(mark, [&](const std::string& u) { return u == text; });
  }

  // Presses Tab until Orca sees the focus on `target` ("[role | name]"),
  // one focus change at a time.
  void TabTo(const std::string& target) {
    for (int presses = 0; presses < 30; ++presses) {
      const std::size_t mark = Reader().FocusChanges().size();
      ASSERT_TRUE(User().PressKey("Tab"));
      ASSERT_TRUE(
          WaitUntil([&] { return Reader().FocusChanges().size() > mark; }, kSpeechTimeoutMs))
          << "Orca saw no focus change after Tab; it last said:\n"
          << Reader().LastUtterances(5);
      if (Reader().FocusChanges()[mark] == target) {
        return;
      }
    }
    FAIL() << "Tab never reached " << target;
  }

 private:
  // Waits until Orca speaks, after the first `mark` utterances, one that
  // `matches`.
  bool SpeaksOne(std::size_t mark, const std::function<bool(const std::string&)>& matches) const {
    return WaitUntil(
        [&] {
          const std::vector<std::string> spoken = Reader().Utterances();
          return std::any_of(
              spoken.begin() + static_cast<std::ptrdiff_t>(std::min(mark, spoken.size())),
              spoken.end(), matches);
        },
        kSpeechTimeoutMs);
  }

  std::unique_ptr<ScreenReader> reader_;
};

TEST_F(E2eScreenReader, ReadsTheScaleAsTheBitrateTheResultAfterStartAndTheTypedText) {
  ASSERT_NO_FATAL_FAILURE(StartProgram(Reader().ProgramEnvironment()));
  ASSERT_TRUE(WaitUntil(
      [&] {
        const std::vector<std::string> focus = Reader().FocusChanges();
        return !focus.empty() && focus.back() == "[spin button | Часы]";
      },
      kSpeechTimeoutMs))
      << "Orca did not find the hours field focused; it last said:\n"
      << Reader().LastUtterances(5);

  // Position 6 of the scale stands for 128 kbit/s, the next one for 160.
  std::size_t mark = Reader().Utterances().size();
  ASSERT_NO_FATAL_FAILURE(TabTo("[slider | Шкала битрейта аудио (кбит/с)]"));
  EXPECT_TRUE(Speaks(mark, "slider 128")) << Reader().LastUtterances(5);
  mark = Reader().Utterances().size();
  ASSERT_TRUE(User().PressKey("Right"));
  EXPECT_TRUE(Speaks(mark, "160")) << Reader().LastUtterances(5);

  // The restore button, the next stop of the design after the indicator's
  // switch, lies beyond the normal window: Tab passes it by.
  ASSERT_NO_FATAL_FAILURE(TabTo("[check box | Мигать Scroll Lock]"));
  mark = Reader().FocusChanges().size();
  ASSERT_TRUE(User().PressKey("Tab"));
  ASSERT_TRUE(WaitUntil([&] { return Reader().FocusChanges().size() > mark; }, kSpeechTimeoutMs))
      << Reader().LastUtterances(5);
  EXPECT_EQ(Reader().FocusChanges()[mark], "[spin button | Частота мигания (сек)]");

  // Start moves the focus to the hours field; the report is spoken all the
  // same (1:30:00, 700 MB and 160 kbit/s give 901 kbit/s).
  ASSERT_NO_FATAL_FAILURE(TabTo("[push button | Старт]"));
  mark = Reader().Utterances().size();
  ASSERT_TRUE(User().PressKey("space"));
  ASSERT_TRUE(Speaks(mark, "БИТРЕЙТ (кбит/с): 901")) << Reader().LastUtterances(8);

  // The hours field has the focus with its text selected, so typing
  // replaces it; Orca reads the text as shown, the leading zero too, and
  // follows the caret.
  mark = Reader().Utterances().size();
  ASSERT_TRUE(User().PressKey("0"));
  ASSERT_TRUE(User().PressKey("7"));
  EXPECT_TRUE(Says(mark, "07")) << Reader().LastUtterances(5);
  mark = Reader().Utterances().size();
  ASSERT_TRUE(User().PressKey("Left"));
  EXPECT_TRUE(Says(mark, "7")) << Reader().LastUtterances(5);

  EXPECT_EQ(CloseThroughWindowManager(), 0);
}

// An AT-SPI client, as magnifiers and test tools use one, finding the
// objects named on its command line ("role|name") in the program.
constexpr const char* kClientStart = R"(
import sys
import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi

def find(node, role, name):
    if node.get_role_name() == role and node.get_name() == name:
        return node
    for i in range(node.get_child_count()):
        found = find(node.get_child_at_index(i), role, name)
        if found:
            return found
    return None

desktop = Atspi.get_desktop(0)
apps = [desktop.get_child_at_index(i) for i in range(desktop.get_child_count())]
app = next(a for a in apps if a and a.get_name() == "org.mirdane.tovrate")
)";

// For each object, the extents on the screen and in the window, "x y width
// height" a line.
constexpr const char* kExtentsClient = R"(
for wanted in sys.argv[1:]:
    role, name = wanted.split("|")
    node = find(app, role, name)
    for coordinates in (Atspi.CoordType.SCREEN, Atspi.CoordType.WINDOW):
        e = node.get_extents(coordinates)
        print(e.x, e.y, e.width, e.height)
)";

// For each object, "showing", "visible", both or neither, a line; "absent"
// for an object that is not there.
constexpr const char* kStatesClient = R"(
for wanted in sys.argv[1:]:
    role, name = wanted.split("|")
    node = find(app, role, name)
    if node is None:
        print("absent")
        continue
    states = node.get_state_set()
    print(" ".join(word for word, state in (("showing", Atspi.StateType.SHOWING),
                                             ("visible", Atspi.StateType.VISIBLE))
                   if states.contains(state)) or "neither")
)";

TEST_F(E2eScreenReader, ExtentsAreRightOnTheScreenAndInTheWindow) {
  ASSERT_NO_FATAL_FAILURE(StartProgram(Reader().ProgramEnvironment()));
  {
    std::ofstream script(FsPath(Path("extents.py")));
    script << kClientStart << kExtentsClient;
  }
  const std::vector<std::string> objects = {"frame|MIRDANE Tovrate v2.2", "spin button|Часы",
                                            "push button|Старт"};
  std::vector<std::string> argv = {"sh", "-c", "exec /usr/bin/python3 \"$@\" >\"$0\"",
                                   Path("extents.txt"), Path("extents.py")};
  argv.insert(argv.end(), objects.begin(), objects.end());
  ASSERT_EQ(WaitForExit(Server().Spawn(argv, Reader().ProgramEnvironment()), 30000), 0);

  std::ifstream answers(FsPath(Path("extents.txt")));
  std::vector<ScreenRect> screen(objects.size());
  std::vector<ScreenRect> window(objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    answers >> screen[i].x >> screen[i].y >> screen[i].width >> screen[i].height;
    answers >> window[i].x >> window[i].y >> window[i].width >> window[i].height;
  }
  ASSERT_TRUE(answers) << "the client answered less than asked";

  // The frame is the window's client area, where the window manager put it.
  const ScreenRect client = User().ClientArea();
  EXPECT_EQ(screen[0].x, client.x);
  EXPECT_EQ(screen[0].y, client.y);
  EXPECT_EQ(screen[0].width, 295);
  EXPECT_EQ(screen[0].height, 409);
  ASSERT_GT(client.x + client.y, 0) << "a window at the screen's corner shows no fault";
  for (std::size_t i = 0; i < objects.size(); ++i) {
    SCOPED_TRACE(objects[i]);
    EXPECT_EQ(window[i].x, screen[i].x - client.x);
    EXPECT_EQ(window[i].y, screen[i].y - client.y);
    EXPECT_EQ(window[i].width, screen[i].width);
    EXPECT_EQ(window[i].height, screen[i].height);
  }
}

TEST_F(E2eScreenReader, TheRestoreButtonBeyondTheNormalWindowIsNotShowing) {
  ASSERT_NO_FATAL_FAILURE(StartProgram(Reader().ProgramEnvironment()));
  {
    std::ofstream script(FsPath(Path("states.py")));
    script << kClientStart << kStatesClient;
  }
  ASSERT_EQ(WaitForExit(Server().Spawn(
                            {"sh", "-c", "exec /usr/bin/python3 \"$@\" >\"$0\"", Path("states.txt"),
                             Path("states.py"), "push button|Старт", "push button|Восстановить"},
                            Reader().ProgramEnvironment()),
                        30000),
            0);
  std::ifstream answers(FsPath(Path("states.txt")));
  std::string start;
  std::string restore;
  ASSERT_TRUE(std::getline(answers, start) && std::getline(answers, restore));
  EXPECT_EQ(start, "showing visible");
  EXPECT_TRUE(restore == "neither" || restore == "absent") << restore;
  EXPECT_EQ(CloseThroughWindowManager(), 0);
}

}  // namespace
}  // namespace tovrate::testing
