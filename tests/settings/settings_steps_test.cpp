// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The load, the store and the flag update against a fake window that logs
// every call, on real settings files.
#include "settings/settings_steps.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/int_text.h"
#include "fault_file_system.h"
#include "settings/ini_errors.h"
#include "settings_folder.h"
#include "utf16_bytes.h"

namespace tovrate {
namespace {

// Gives the words that stand for the spin fields in FakeWindow's log. The switch names each
// enumerator and has no default, so "?" is reached only for a value outside the four.
const char* FieldName(SpinField field) {
  switch (field) {
    case SpinField::kHours:
      return "hours";
    case SpinField::kMinutes:
      return "minutes";
    case SpinField::kSeconds:
      return "seconds";
    case SpinField::kBlink:
      return "blink";
  }
  return "?";
}

// A window in its designed start state (box unticked, 1:30:00, interval 1,
// "700") that logs the calls that change it. Values are kept as handed over:
// the wrap and clamp belong to the real window.
class FakeWindow : public TSettingsWindow {
 public:
  // Only the setters and OpenCentred write here; the getters leave no trace. Tests compare the
  // whole vector, so the order of the calls and a repeated call count too. A test that assigns to
  // a field directly changes the state without an entry.
  std::vector<std::string> log;
  bool box = false;
  bool remember = false;
  std::int32_t top = 0;
  std::int32_t left = 0;
  // Kept as text, not as numbers, so that a test can put in what a user might type, such as "1,5"
  // or nothing. SpinFieldText uses at(), which throws for a missing key, so a test that replaces
  // the map must give all four fields.
  std::map<SpinField, std::string> texts = {{SpinField::kHours, "1"},
                                            {SpinField::kMinutes, "30"},
                                            {SpinField::kSeconds, "0"},
                                            {SpinField::kBlink, "1"}};
  std::string target = "700";

  bool RememberBoxTicked() const override { return box; }
  // The call is logged even when the state stays the same, but the click handler runs only on a
  // change. Ticking a clear box therefore logs "box ticked" and then "remember on", while clearing
  // a clear box logs "box clear" alone. The new state must be in `box` before UpdateRememberFlag
  // runs, because the flag is taken from it.
  void SetRememberBoxTicked(bool ticked) override {
    log.push_back(std::string("box ") + (ticked ? "ticked" : "clear"));
    if (ticked != box) {
      box = ticked;
      UpdateRememberFlag(*this);  // the box's click handler
    }
  }
  bool RememberSettings() const override { return remember; }
  void SetRememberSettings(bool value) override {
    log.push_back(std::string("remember ") + (value ? "on" : "off"));
    remember = value;
  }
  std::int32_t Top() const override { return top; }
  std::int32_t Left() const override { return left; }
  void SetTop(std::int32_t value) override {
    log.push_back("top " + Int32ToText(value));
    top = value;
  }
  void SetLeft(std::int32_t value) override {
    log.push_back("left " + Int32ToText(value));
    left = value;
  }
  std::string SpinFieldText(SpinField field) const override { return texts.at(field); }
  void SetSpinFieldValue(SpinField field, std::int32_t value) override {
    log.push_back(std::string(FieldName(field)) + " " + Int32ToText(value));
    texts[field] = Int32ToText(value);
  }
  std::string TargetSizeText() const override { return target; }
  void SetTargetSizeTextSilently(const std::string& text) override {
    // The quotes make an empty text and blanks at either end visible in the log.
    log.push_back("target '" + text + "'");
    target = text;
  }
  void OpenCentred() override { log.push_back("centred"); }
};

using Log = std::vector<std::string>;

class SettingsStepsTest : public SettingsFolderTest {
 protected:
  // Each call makes a new object on the same path, so a check after a store does not lean on the
  // object that wrote.
  TIniFile Ini() { return TIniFile(Path("tovrate.ini")); }
  // Loads `bytes` (no file for no value) into a fresh window.
  FakeWindow LoadFrom(const std::optional<std::string>& bytes) {
    // No value means that nothing is written, not that a file is removed: after an earlier load in
    // the same test, its file would still be there.
    if (bytes) {
      PutFile("tovrate.ini", *bytes);
    }
    FakeWindow window;
    LoadSettings(Ini(), window);
    return window;
  }
};

TEST_F(SettingsStepsTest, FirstStartLoadsTheDefaultsAndCreatesNoFile) {
  const FakeWindow window = LoadFrom(std::nullopt);
  // "remember on" comes twice: first from the box's click handler, as the box goes from clear to
  // ticked, then from the end of the load. "top 1", "left 1" and "blink 2" differ from the fake's
  // start values 0, 0 and 1, so they can only be the load's own defaults.
  EXPECT_EQ(window.log, (Log{"box ticked", "remember on", "top 1", "left 1", "hours 1",
                             "minutes 30", "seconds 0", "blink 2", "target '700'", "remember on"}));
  EXPECT_EQ(EntryNames(), Log{});
}

TEST_F(SettingsStepsTest, RememberOffLoadsNothingElseAndOpensCentred) {
  FakeWindow window = LoadFrom("[Form]\nRemember=0\n");
  // The box is clear from the start, so its click handler does not run and "remember off" comes
  // from the load itself.
  EXPECT_EQ(window.log, (Log{"box clear", "remember off", "centred"}));

  TIniFile ini = Ini();
  StoreSettings(ini, window);
  EXPECT_EQ(FileBytes("tovrate.ini"), "[Form]\nRemember=0\n");
}

TEST_F(SettingsStepsTest, HandsStoredValuesToTheWindowAsTheyAreRead) {
  // Names match in any case, and -1 counts as a ticked box. "$10" and "0x0A" are hexadecimal, so
  // they arrive as 16 and 10, and the quotes around 1400 are gone. Hour 150 and minute -1 are
  // passed on although no clock shows them.
  const FakeWindow window = LoadFrom(
      "[form]\nREMEMBER=-1\nTop=-5\nLeft=$10\nHour=150\nMinute=-1\nSecond=0x0A\nBlink=100\n"
      "FilmSize=\"1400\"\n");
  EXPECT_EQ(window.log,
            (Log{"box ticked", "remember on", "top -5", "left 16", "hours 150", "minutes -1",
                 "seconds 10", "blink 100", "target '1400'", "remember on"}));
  // There is no Remember key here, yet the other keys are loaded: a missing key counts as
  // remembering on.
  const FakeWindow unreadable = LoadFrom("[Form]\nBlink=0\nHour=1.5\n");
  EXPECT_EQ(unreadable.texts.at(SpinField::kBlink), "0");  // the window clamps it, not the load
  EXPECT_EQ(unreadable.texts.at(SpinField::kHours), "1");  // the default
}

TEST_F(SettingsStepsTest, EmptyFilmSizeLoadsTheEmptyTextAMissingOneTheDefault) {
  EXPECT_EQ(LoadFrom("[Form]\nFilmSize=\n").target, "");
  EXPECT_EQ(LoadFrom("[Form]\nHour=2\n").target, "700");
}

TEST_F(SettingsStepsTest, StoreWritesTheKeysInOrderIntoANewFile) {
  FakeWindow window = LoadFrom(std::nullopt);
  // The load has set both to 1. Storing 0 shows that the position is asked from the window at the
  // time of the store, not carried over from the load.
  window.top = 0;  // where the snap took the window
  window.left = 0;
  TIniFile ini = Ini();
  StoreSettings(ini, window);
  EXPECT_EQ(FileBytes("tovrate.ini"),
            "[Form]\nTop=0\nLeft=0\nHour=1\nMinute=30\nSecond=0\nBlink=2\nFilmSize=700\n"
            "Remember=1\n");
}

TEST_F(SettingsStepsTest, StoreWritesTheLowerLimitForTextsThatAreNoIntegers) {
  FakeWindow window;
  // No load has run, so the flag is still off, and with it off the store would write the Remember
  // key alone.
  window.remember = true;
  // Two of these texts do count as integers: " 12" with its leading blank gives 12, and "$A" gives
  // 10. Only "1,5" and the empty text fall back to the lower limit, which is 0 for the hours and 1
  // for the blink interval.
  window.texts = {{SpinField::kHours, "1,5"},
                  {SpinField::kMinutes, " 12"},
                  {SpinField::kSeconds, "$A"},
                  {SpinField::kBlink, ""}};
  window.target = " Что-то ";
  TIniFile ini = Ini();
  StoreSettings(ini, window);
  EXPECT_EQ(FileBytes("tovrate.ini"),
            "[Form]\nTop=0\nLeft=0\nHour=0\nMinute=12\nSecond=10\nBlink=1\nFilmSize= Что-то \n"
            "Remember=1\n");
}

TEST_F(SettingsStepsTest, StoreWithRememberOffKeepsEarlierValues) {
  PutFile("tovrate.ini", "[Form]\nTop=5\nHour=3\nRemember=1\n");
  FakeWindow window;
  // Differs from the 3 in the file, so a store that wrote the hours despite the flag would show.
  window.texts[SpinField::kHours] = "7";
  TIniFile ini = Ini();
  StoreSettings(ini, window);
  EXPECT_EQ(FileBytes("tovrate.ini"), "[Form]\nTop=5\nHour=3\nRemember=0\n");
}

TEST_F(SettingsStepsTest, FlagUpdateFollowsTheBoxAndWritesNothing) {
  FakeWindow window;
  // Set directly, because SetRememberBoxTicked would call UpdateRememberFlag by itself and hide
  // what the call below does.
  window.box = true;
  UpdateRememberFlag(window);
  EXPECT_TRUE(window.remember);
  window.box = false;
  UpdateRememberFlag(window);
  EXPECT_FALSE(window.remember);
  EXPECT_EQ(EntryNames(), Log{});
}

TEST_F(SettingsStepsTest, AFailedStoreChangesNothing) {
  // The two rounds cover both forms of the store: all the keys with the flag on, the Remember key
  // alone with it off.
  for (const bool remember : {true, false}) {
    SCOPED_TRACE(remember ? "remember" : "forget");
    PutFile("tovrate.ini", "[Form]\nRemember=1\n");
    FaultFileSystem file_system;
    file_system.writable_opens = 0;  // the file is read-only
    TIniFile ini(Path("tovrate.ini"), file_system);
    FakeWindow window;
    window.remember = remember;
    try {
      StoreSettings(ini, window);
      // Reached only when the store returns without throwing. It does not end the test, so the
      // checks after the catch still run.
      ADD_FAILURE() << "no error";
    } catch (const EIniFileException& error) {
      EXPECT_EQ(error.Message(), "Unable to write to " + Path("tovrate.ini"));
    }
    EXPECT_EQ(file_system.opens, 1) << "one write for the whole store";
    EXPECT_EQ(FileBytes("tovrate.ini"), "[Form]\nRemember=1\n");
  }
}

// A store interrupted at any single step, as by a kill: the file is then
// the whole old file or the whole new one, and the next store leaves
// nothing but the file.
TEST_F(SettingsStepsTest, AnInterruptedStoreLeavesTheOldFileOrTheNewOne) {
  const std::string old_bytes = "; mine\n[Form]\nTop=5\nHour=3\nRemember=1\n[Tail]\nx=1\n";
  FakeWindow window;
  window.remember = true;
  window.top = 40;
  window.left = 50;
  // The error is swallowed because a fault may or may not surface as an exception, depending on
  // the step; the tests below judge the file alone. The same window is stored each time, so every
  // complete store aims at the same contents.
  const auto store = [&](FileSystem& file_system) {
    TIniFile ini(Path("tovrate.ini"), file_system);
    try {
      StoreSettings(ini, window);
    } catch (const EIniFileException&) {
    }
  };
  PutFile("tovrate.ini", old_bytes);
  // A run without a fault yields both the expected new contents and the number of steps to go
  // through.
  FaultFileSystem counting;
  store(counting);
  const std::optional<std::string> new_bytes = FileBytes("tovrate.ini");
  // Should the run without a fault fail, `store` would hide it and the file would still hold the
  // old bytes. Stopping here keeps the loop from passing with nothing to tell apart.
  ASSERT_NE(new_bytes, old_bytes);
  for (int step = 1; step <= counting.Steps(); ++step) {
    SCOPED_TRACE(testing::Message() << "killed at step " << step << " of " << counting.Steps());
    // The round before ended with the new contents, so the old ones have to be put back.
    PutFile("tovrate.ini", old_bytes);
    FaultFileSystem killed;
    killed.InjectAt(step, FaultFileSystem::Fault::kCrash);
    store(killed);
    const std::optional<std::string> after = FileBytes("tovrate.ini");
    EXPECT_TRUE(after == old_bytes || after == new_bytes) << testing::PrintToString(after);
    // Storing again must reach the new contents from either state, the untouched old file or one
    // that already holds the new values.
    FaultFileSystem next;
    store(next);
    EXPECT_EQ(FileBytes("tovrate.ini"), new_bytes);
    EXPECT_EQ(EntryNames(), std::vector<std::string>{"tovrate.ini"});
  }
}

// How the settings file stands in the folder.
enum class FileShape {
  kPlain,       // tovrate.ini, mode 0640
  kSymlink,     // tovrate.ini -> synced/tovrate.ini
  kHardLink,    // tovrate.ini and other.ini are one file
  kOtherUsers,  // owned by nobody:nogroup, mode 0664 (needs root)
};

// Taken before and after a store and compared. The inode is checked only for the hard link, since
// replacing a file by a rename gives it a new one.
struct FileIdentity {
  unsigned mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  ino_t inode = 0;
};

FileIdentity IdentityOf(const std::string& path) {
  // stat follows a symlink, so this describes the file behind it. The mask 0777 drops the file
  // type and leaves the permission bits.
  struct stat info {};
  // An ASSERT cannot stand here, because it returns without a value and so needs a void function.
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return {static_cast<unsigned>(info.st_mode) & 0777u, info.st_uid, info.st_gid, info.st_ino};
}

// A close with remembering off stores the one key "Remember=0"; every
// other byte of the user's file stays, and so does what the file is.
TEST_F(SettingsStepsTest, TheStoreKeepsTheUsersFile) {
  // The hexadecimal escapes end where they should because a blank, a backslash or a "j" follows,
  // none of them a hexadecimal digit.
  const std::string kJunk = "; comment\n\n   \n\x01\x02 junk = \xFF\n[Other]\n x = 1 \n";
  // An added key takes the file's own line end. A last line "Hour=3" without one first gets
  // "\r\n", then "Remember=0\r\n" follows. A last line "Remember=1" that is only changed stays
  // without a line end.
  const struct {
    std::string name;
    FileShape shape;
    std::string before;
    std::string after;
  } cases[] = {
      {"LF", FileShape::kPlain, "[Form]\nHour=3\n", "[Form]\nHour=3\nRemember=0\n"},
      {"CRLF", FileShape::kPlain, "[Form]\r\nHour=3\r\n[Tail]\r\n",
       "[Form]\r\nHour=3\r\nRemember=0\r\n[Tail]\r\n"},
      {"CRLF, no last line end", FileShape::kPlain, "[Form]\r\nHour=3",
       "[Form]\r\nHour=3\r\nRemember=0\r\n"},
      {"lone CR", FileShape::kPlain, "[Form]\rHour=3\rRemember=1\r[Tail]\r",
       "[Form]\rHour=3\rRemember=0\r[Tail]\r"},
      {"UTF-16 little-endian", FileShape::kPlain,
       Utf16Bytes(u"[Form]\r\nHour=3\r\nFilmSize=Фильм\r\n", ByteOrder::kLittleEndian),
       Utf16Bytes(u"[Form]\r\nHour=3\r\nFilmSize=Фильм\r\nRemember=0\r\n",
                  ByteOrder::kLittleEndian)},
      {"UTF-16 big-endian", FileShape::kPlain,
       Utf16Bytes(u"[Form]\nHour=3\nRemember=1", ByteOrder::kBigEndian),
       Utf16Bytes(u"[Form]\nHour=3\nRemember=0", ByteOrder::kBigEndian)},
      // As some editors and tools write it.
      {"UTF-16 little-endian without a mark", FileShape::kPlain,
       Utf16Bytes(u"[Form]\r\nHour=3\r\n", ByteOrder::kLittleEndian, false),
       Utf16Bytes(u"[Form]\r\nHour=3\r\nRemember=0\r\n", ByteOrder::kLittleEndian, false)},
      {"blank, comment and junk lines", FileShape::kPlain,
       kJunk + "[Form]\n\x01junk\nHour=3\n\n; next\n[Tail]\n",
       kJunk + "[Form]\n\x01junk\nHour=3\nRemember=0\n\n; next\n[Tail]\n"},
      {"symlink", FileShape::kSymlink, "[Form]\nHour=3\n", "[Form]\nHour=3\nRemember=0\n"},
      {"hard link", FileShape::kHardLink, "[Form]\nHour=3\n", "[Form]\nHour=3\nRemember=0\n"},
      {"another user's", FileShape::kOtherUsers, "[Form]\nHour=3\n",
       "[Form]\nHour=3\nRemember=0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& name : EntryNames()) {
      // remove_all, because the symlink case leaves a folder with a file in it, which remove would
      // refuse. It deletes a symlink itself, not its target.
      std::filesystem::remove_all(Path(name));
    }
    std::string file = "tovrate.ini";  // the file that holds the settings
    if (c.shape == FileShape::kSymlink) {
      std::filesystem::create_directory(Path("synced"));
      file = "synced/tovrate.ini";
      // The link's target is relative, so it is resolved from the folder that holds the link, not
      // from the working directory.
      std::filesystem::create_symlink(file, Path("tovrate.ini"));
    }
    PutFile(file, c.before);
    SetPermissionBits(file, 0640);
    if (c.shape == FileShape::kHardLink) {
      std::filesystem::create_hard_link(Path(file), Path("other.ini"));
    }
    if (c.shape == FileShape::kOtherUsers) {
      if (::geteuid() != 0) {
        // Leaves out this one case; GTEST_SKIP would end the whole test.
        continue;  // only root can give a file away
      }
      ASSERT_EQ(::chown(Path(file).c_str(), 65534, 65534), 0);
      SetPermissionBits(file, 0664);
    }
    const FileIdentity before = IdentityOf(Path(file));
    // The default 1 differs from the stored 3, so a file whose encoding or line ends were misread
    // would show here.
    EXPECT_EQ(Ini().ReadInteger("Form", "Hour", 1), 3) << "read before";

    FakeWindow window;  // remembering off
    TIniFile ini = Ini();
    StoreSettings(ini, window);

    EXPECT_EQ(FileBytes(file), c.after);
    EXPECT_EQ(Ini().ReadInteger("Form", "Hour", 1), 3) << "read after";
    // The default is true, so false can only come from the key just written.
    EXPECT_FALSE(Ini().ReadBool("Form", "Remember", true));
    const FileIdentity after = IdentityOf(Path(file));
    EXPECT_EQ(after.mode, before.mode);
    EXPECT_EQ(after.owner, before.owner);
    EXPECT_EQ(after.group, before.group);
    if (c.shape == FileShape::kSymlink) {
      // is_symlink looks at the entry itself: a store that renamed a new file over the link would
      // leave a regular file here.
      EXPECT_TRUE(std::filesystem::is_symlink(Path("tovrate.ini")));
    }
    if (c.shape == FileShape::kHardLink) {
      // A new file renamed into place would cut the tie and leave other.ini with the old contents.
      EXPECT_EQ(after.inode, before.inode);
      EXPECT_EQ(FileBytes("other.ini"), c.after);
    }
    for (const std::string& name : EntryNames()) {
      EXPECT_FALSE(name.ends_with(".tmp")) << "a new file is left: " << name;
    }
  }
}

}  // namespace
}  // namespace tovrate
