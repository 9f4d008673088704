// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The real program read by Orca as a blind user works it, with the keyboard
// alone: the result of Start is spoken although the focus goes elsewhere,
// the bitrate scale is spoken as the bitrate it stands for, and a field's
// text as it shows it; the window read in its session's language, with a
// voice of that language; and the places and the locale that an AT-SPI
// client reads on the same bus.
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
    reader_ = std::make_unique<ScreenReader>(Server(), Path("reader"), reader_locale);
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

  // Runs the AT-SPI client `script` with `arguments` on the reader's bus and
  // gives what it wrote, word by word.
  std::vector<std::string> AskClient(const std::string& script,
                                     const std::vector<std::string>& arguments) {
    {
      std::ofstream file(FsPath(Path("client.py")));
      file << script;
    }
    std::vector<std::string> argv = {"sh", "-c", "exec /usr/bin/python3 \"$@\" >\"$0\"",
                                     Path("client.txt"), Path("client.py")};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    EXPECT_EQ(WaitForExit(Server().Spawn(argv, Reader().ProgramEnvironment()), 30000), 0)
        << "the AT-SPI client failed";
    std::ifstream answers(FsPath(Path("client.txt")));
    std::vector<std::string> words;
    for (std::string word; answers >> word;) {
      words.push_back(word);
    }
    return words;
  }

  // The locale Orca runs in, set before SetUp.
  std::vector<std::string> reader_locale = {"LC_ALL=C.UTF-8"};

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
  const std::vector<std::string> objects = {"frame|MIRDANE Tovrate v2.2", "spin button|Часы",
                                            "push button|Старт"};
  const std::vector<std::string> words =
      AskClient(std::string(kClientStart) + kExtentsClient, objects);
  ASSERT_EQ(words.size(), objects.size() * 8) << "the client answered less than asked";
  std::vector<ScreenRect> screen(objects.size());
  std::vector<ScreenRect> window(objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const auto at = [&](std::size_t k) { return std::stoi(words[i * 8 + k]); };
    screen[i] = {at(0), at(1), at(2), at(3)};
    window[i] = {at(4), at(5), at(6), at(7)};
  }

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
  const std::vector<std::string> words = AskClient(
      std::string(kClientStart) + kStatesClient, {"push button|Старт", "push button|Восстановить"});
  ASSERT_EQ(words.size(), 3U) << "the client answered less than asked";
  EXPECT_EQ(words[0] + " " + words[1], "showing visible");
  EXPECT_TRUE(words[2] == "neither" || words[2] == "absent") << words[2];
  EXPECT_EQ(CloseThroughWindowManager(), 0);
}

// After kClientStart, the client that reads the languages: the application's locale
// (Application.GetLocale) and the locale of each object named on its command
// line ("role|name"), one a line.
constexpr const char* kLocaleClient = R"py(
from gi.repository import Gio, GLib

# libatspi does not ask an application for its locale; the bus does.
bus = Gio.DBusProxy.new_for_bus_sync(Gio.BusType.SESSION, 0, None, "org.a11y.Bus",
                                     "/org/a11y/bus", "org.a11y.Bus", None)
address = bus.call_sync("GetAddress", None, 0, -1, None).unpack()[0]
flags = (Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
         Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
a11y = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)
root = "/org/a11y/atspi/accessible/root"
names = a11y.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                       "ListNames", None, None, 0, -1, None).unpack()[0]
for name in names:
    try:
        title = a11y.call_sync(name, root, "org.freedesktop.DBus.Properties", "Get",
                               GLib.Variant("(ss)", ("org.a11y.atspi.Accessible", "Name")),
                               None, 0, 5000, None).unpack()[0]
    except GLib.Error:
        continue
    if title == "org.mirdane.tovrate":
        print(a11y.call_sync(name, root, "org.a11y.atspi.Application", "GetLocale",
                             GLib.Variant("(u)", (0,)), None, 0, 5000, None).unpack()[0])

for wanted in sys.argv[1:]:
    role, name = wanted.split("|")
    print(find(app, role, name).get_object_locale())
)py";

// A desktop session's language, which the program and Orca both run in, and
// what the window and Orca's voice then speak.
struct SessionLanguage {
  const char* name;
  const char* lang;
  const char* hours_field;   // Orca's view of the focus
  const char* start_button;  // the same, and "role|name" for the client
  const char* bitrate_line;  // spoken after Start (1:30:00, 700 MB, 128 kbit/s)
  const char* voice;         // how speech-dispatcher's language begins
};

// For GoogleTest's messages.
void PrintTo(const SessionLanguage& language, std::ostream* out) {
  *out << language.name;
}

class E2eScreenReaderLanguage : public E2eScreenReader,
                                public ::testing::WithParamInterface<SessionLanguage> {
 protected:
  void SetUp() override {
    // As a session sets the locale: LANG alone.
    session_locale = {"LC_ALL=", "LANGUAGE=", std::string("LANG=") + GetParam().lang};
    // Orca's speech needs the locale's data; the program reads only the names.
    reader_locale = session_locale;
    reader_locale.emplace_back("LOCPATH=" TOVRATE_SESSION_LOCPATH);
    E2eScreenReader::SetUp();
  }
  std::vector<std::string> session_locale;
};

TEST_P(E2eScreenReaderLanguage, OrcaReadsTheWindowInItsLanguageWithAVoiceOfThatLanguage) {
  const SessionLanguage& language = GetParam();
  std::vector<std::string> environment = Reader().ProgramEnvironment();
  environment.insert(environment.end(), session_locale.begin(), session_locale.end());
  ASSERT_NO_FATAL_FAILURE(StartProgram(environment));
  ASSERT_TRUE(WaitUntil(
      [&] {
        const std::vector<std::string> focus = Reader().FocusChanges();
        return !focus.empty() && focus.back() == language.hours_field;
      },
      kSpeechTimeoutMs))
      << "Orca did not find " << language.hours_field << " focused; it last said:\n"
      << Reader().LastUtterances(5);

  ASSERT_NO_FATAL_FAILURE(TabTo(language.start_button));
  const std::size_t mark = Reader().Utterances().size();
  ASSERT_TRUE(User().PressKey("space"));
  ASSERT_TRUE(Speaks(mark, language.bitrate_line)) << Reader().LastUtterances(8);
  const std::vector<std::string> voices = Reader().VoiceLanguages();
  ASSERT_FALSE(voices.empty());
  EXPECT_TRUE(voices.back().starts_with(language.voice))
      << "the report was spoken in " << voices.back();

  EXPECT_EQ(CloseThroughWindowManager(), 0);
}

// Orca 43 takes its voice's language from its own locale and asks the
// program for none; other AT-SPI clients ask, and the application and its
// objects tell the language of the window's texts, whatever the rest of
// the locale says.
TEST_F(E2eScreenReader, TheApplicationAndItsObjectsTellTheirTextsLanguage) {
  const struct {
    std::vector<std::string> locale;
    const char* start_button;  // "role|name"
    const char* told;
  } cases[] = {
      {{"LC_ALL=", "LANGUAGE=", "LANG=ru_RU.UTF-8"}, "push button|Старт", "ru_RU"},
      {{"LC_ALL=", "LANGUAGE=", "LANG=en_GB.UTF-8"}, "push button|Start", "en_GB"},
      // A German reader gets the English window, told as English.
      {{"LC_ALL=", "LANGUAGE=", "LANG=de_DE.UTF-8"}, "push button|Start", "en_US"},
      {{"LC_ALL=C.UTF-8", "LANGUAGE=ru"}, "push button|Старт", "ru_RU"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.told);
    std::vector<std::string> environment = Reader().ProgramEnvironment();
    environment.insert(environment.end(), c.locale.begin(), c.locale.end());
    ASSERT_NO_FATAL_FAILURE(StartProgram(environment));
    EXPECT_EQ(AskClient(std::string(kClientStart) + kLocaleClient,
                        {"frame|MIRDANE Tovrate v2.2", c.start_button}),
              (std::vector<std::string>{c.told, c.told, c.told}))
        << "the application's, the frame's and the start button's locale";
    EXPECT_EQ(CloseThroughWindowManager(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, E2eScreenReaderLanguage,
    ::testing::Values(SessionLanguage{"English", "en_US.UTF-8", "[spin button | Hours]",
                                      "[push button | Start]", "BITRATE (kbit/s): 933", "en"},
                      SessionLanguage{"Russian", "ru_RU.UTF-8", "[spin button | Часы]",
                                      "[push button | Старт]", "БИТРЕЙТ (кбит/с): 933", "ru"}),
    [](const ::testing::TestParamInfo<SessionLanguage>& info) { return info.param.name; });

}  // namespace
}  // namespace tovrate::testing
