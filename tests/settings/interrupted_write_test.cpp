// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A write that fails, crashes or is killed at any single step: the file then
// holds either its old contents or the new ones, whole, a failure is
// reported, and no new file outlives the next write.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fault_file_system.h"
#include "settings/ini_errors.h"
#include "settings/replace_file.h"
#include "settings/tini_file.h"
#include "settings_folder.h"

namespace tovrate {
namespace {

constexpr unsigned kMode = 0640;
using Fault = FaultFileSystem::Fault;

const char* FaultName(Fault fault) {
  switch (fault) {
    case Fault::kFail:
      return "failure";
    case Fault::kCrash:
      return "crash";
    case Fault::kKill:
      return "kill";
  }
  return "?";
}

// The lines that mean something to a reader: headers and keys, without the
// blank lines and comments around them.
std::vector<std::string> MeaningfulLines(const std::optional<std::string>& bytes) {
  std::vector<std::string> lines;
  std::istringstream text(bytes.value_or(""));
  std::string line;
  while (std::getline(text, line)) {
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first != std::string::npos && line[first] != ';') {
      lines.push_back(line);
    }
  }
  return lines;
}

class InterruptedWriteTest : public SettingsFolderTest {
 protected:
  // Empties the folder and puts `bytes` into t.ini (no file for no value).
  void Reset(const std::optional<std::string>& bytes) {
    for (const std::string& name : EntryNames()) {
      std::filesystem::remove(Path(name));
    }
    if (bytes) {
      PutFile("t.ini", *bytes);
      SetPermissionBits("t.ini", kMode);
    }
  }
  // Sets Form/`key` to `value` in t.ini through `file_system`; true when
  // that reported a failure.
  bool WriteFails(FileSystem& file_system, const std::string& key = "Top",
                  const std::string& value = "2") {
    try {
      TIniFile(Path("t.ini"), file_system).WriteString("Form", key, value);
    } catch (const EIniFileException& error) {
      EXPECT_EQ(error.Message(), "Unable to write to " + Path("t.ini"));
      return true;
    }
    return false;
  }
  // The contents a clean write gives, and the number of steps it takes.
  std::pair<std::optional<std::string>, int> CleanWrite(const FaultFileSystem& like,
                                                        const std::optional<std::string>& before,
                                                        const std::string& key = "Top",
                                                        const std::string& value = "2") {
    Reset(before);
    FaultFileSystem counting;
    counting.refuse_new_files = like.refuse_new_files;
    counting.no_unnamed_files = like.no_unnamed_files;
    EXPECT_FALSE(WriteFails(counting, key, value));
    return {FileBytes("t.ini"), counting.Steps()};
  }
};

// Long enough that half a write differs from both versions.
const std::string kOldBytes =
    "; kept\n[Form]\nTop=1\nFilmSize=" + std::string(5000, '7') + "\n[Tail]\nx=1\n";

TEST_F(InterruptedWriteTest, LeavesTheOldFileOrTheNewOneWholeAndNoNewFileForLong) {
  const std::vector<std::string> only_the_file{"t.ini"};
  for (const bool unnamed : {true, false}) {
    for (const std::optional<std::string>& before :
         {std::optional(kOldBytes), std::optional<std::string>()}) {
      SCOPED_TRACE(testing::Message() << (before ? "old file" : "no file")
                                      << (unnamed ? ", unnamed new file" : ", named new file"));
      FaultFileSystem kind;
      kind.no_unnamed_files = !unnamed;
      const auto [after, steps] = CleanWrite(kind, before);
      ASSERT_NE(after, before);
      for (const Fault fault : {Fault::kFail, Fault::kCrash, Fault::kKill}) {
        for (int step = 1; step <= steps; ++step) {
          SCOPED_TRACE(testing::Message()
                       << FaultName(fault) << " at step " << step << " of " << steps);
          Reset(before);
          FaultFileSystem file_system;
          file_system.no_unnamed_files = !unnamed;
          file_system.InjectAt(step, fault);
          if (WriteFails(file_system)) {
            EXPECT_EQ(FileBytes("t.ini"), before);
          } else {
            // A step that may fail unreported (closing the untouched old
            // file, syncing the folder after the rename, the lock) must not
            // cost the write.
            EXPECT_EQ(FileBytes("t.ini"), after);
          }
          if (before && FileBytes("t.ini") == after) {
            EXPECT_EQ(PermissionBits("t.ini"), kMode);
          }
          const std::vector<std::string> only =
              FileBytes("t.ini") ? only_the_file : std::vector<std::string>{};
          if (fault == Fault::kFail) {
            EXPECT_EQ(EntryNames(), only) << "a failed step takes the new file away again";
          } else if (unnamed && file_system.FaultedCall() != "Rename") {
            // Only between its naming and the rename does a new file have a
            // name that a dying process could leave behind.
            EXPECT_EQ(EntryNames(), only) << "killed in " << file_system.FaultedCall();
          }
          // The next write clears whatever a dead writer left.
          FaultFileSystem next;
          EXPECT_FALSE(WriteFails(next, "Left", "3"));
          EXPECT_EQ(EntryNames(), only_the_file);
        }
      }
    }
  }
}

// What dead writers left beside the file goes at the next write, whatever
// their process ids, and the one name older versions used; other files stay.
TEST_F(InterruptedWriteTest, TheNextWriteRemovesOnlyNewFilesThatWritersLeft) {
  Reset(kOldBytes);
  for (const char* name : {"t.ini.12345.tmp", "t.ini.1.tmp", "t.ini.tmp", "t.ini.x1.tmp",
                           "t.ini.12345.tmp.keep", "t.ini..tmp", "u.ini.12345.tmp", "t.ini.bak"}) {
    PutFile(name, "[Form]\nTop=9\n");
  }
  FaultFileSystem file_system;
  EXPECT_FALSE(WriteFails(file_system));
  EXPECT_EQ(EntryNames(),
            (std::vector<std::string>{"t.ini", "t.ini..tmp", "t.ini.12345.tmp.keep", "t.ini.bak",
                                      "t.ini.x1.tmp", "u.ini.12345.tmp"}));
}

// Writing in place, where the folder takes no new file, cannot keep the old
// contents through a crash; it still reports every failed step that costs
// the write (looking for a link or a stale new file, or taking the lock,
// costs nothing).
TEST_F(InterruptedWriteTest, InPlaceWriteReportsEveryFailedStep) {
  FaultFileSystem in_place;
  in_place.refuse_new_files = true;
  const auto [after, steps] = CleanWrite(in_place, kOldBytes);
  for (int step = 1; step <= steps; ++step) {
    SCOPED_TRACE(testing::Message() << "failure at step " << step << " of " << steps);
    Reset(kOldBytes);
    FaultFileSystem file_system;
    file_system.refuse_new_files = true;
    file_system.InjectAt(step, Fault::kFail);
    const bool failed = WriteFails(file_system);
    const std::string& call = file_system.FaultedCall();
    if (call == "LinkTarget" || call == "Remove" || call == "LockFolder" ||
        call == "FolderEntries" || call == "Unlock") {
      if (!failed) {
        EXPECT_EQ(FileBytes("t.ini"), after);
      }
    } else {
      EXPECT_TRUE(failed) << "a failed " << call << " was not reported";
    }
  }
}

// A process killed between the steps of an in-place write leaves the old
// file's keys or the new ones and nothing else: no piece of the old file's
// end that looks like a key, also when the new text is shorter.
TEST_F(InterruptedWriteTest, InPlaceWriteKilledAtAnyStepLeavesNoKeyOfItsOwn) {
  const struct {
    const char* name;
    std::string key;
    std::string value;
  } cases[] = {
      {"shorter", "FilmSize", "1400"},
      {"longer", "FilmSize", std::string(6000, '8')},
      {"one byte shorter", "FilmSize", std::string(4999, '7')},
  };
  FaultFileSystem in_place;
  in_place.refuse_new_files = true;
  for (const auto& c : cases) {
    const auto [after, steps] = CleanWrite(in_place, kOldBytes, c.key, c.value);
    const std::vector<std::string> old_lines = MeaningfulLines(kOldBytes);
    const std::vector<std::string> new_lines = MeaningfulLines(after);
    for (int step = 1; step <= steps; ++step) {
      SCOPED_TRACE(testing::Message() << c.name << ", kill at step " << step << " of " << steps);
      Reset(kOldBytes);
      FaultFileSystem file_system;
      file_system.refuse_new_files = true;
      file_system.InjectAt(step, Fault::kKill);
      WriteFails(file_system, c.key, c.value);
      const std::vector<std::string> lines = MeaningfulLines(FileBytes("t.ini"));
      EXPECT_TRUE(lines == old_lines || lines == new_lines)
          << "killed in " << file_system.FaultedCall() << ": "
          << testing::PrintToString(FileBytes("t.ini")->substr(0, 200));
      // What a kill left reads as one of the two, and the next write takes
      // its blank lines along as they are.
      FaultFileSystem next;
      next.refuse_new_files = true;
      EXPECT_FALSE(WriteFails(next, "Left", "3"));
      const std::vector<std::string> next_lines = MeaningfulLines(FileBytes("t.ini"));
      EXPECT_EQ(std::count(next_lines.begin(), next_lines.end(), "Left=3"), 1);
      EXPECT_EQ(next_lines.size(), lines.size() + 1);
    }
  }
}

}  // namespace
}  // namespace tovrate
