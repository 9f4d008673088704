// A write that fails or crashes at any single step: the file then holds
// either its old contents or the new ones, whole, and a failure is reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "fault_file_system.h"
#include "settings/ini_errors.h"
#include "settings/tini_file.h"
#include "settings_folder.h"

namespace tovrate {
namespace {

constexpr unsigned kMode = 0640;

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
  // Sets Form/Top to 2 in t.ini through `file_system`; true when that
  // reported a failure.
  bool WriteFails(FileSystem& file_system) {
    try {
      TIniFile(Path("t.ini"), file_system).WriteString("Form", "Top", "2");
    } catch (const EIniFileException& error) {
      EXPECT_EQ(error.Message(), "Unable to write to " + Path("t.ini"));
      return true;
    }
    return false;
  }
  // The contents a clean write gives, and the number of steps it takes.
  std::pair<std::optional<std::string>, int> CleanWrite(const std::optional<std::string>& before,
                                                        bool refuse_new_files) {
    Reset(before);
    FaultFileSystem counting;
    counting.refuse_new_files = refuse_new_files;
    EXPECT_FALSE(WriteFails(counting));
    return {FileBytes("t.ini"), counting.Steps()};
  }
};

// Long enough that half a write differs from both versions.
const std::string kOldBytes =
    "; kept\n[Form]\nTop=1\nFilmSize=" + std::string(5000, '7') + "\n[Tail]\nx=1\n";

TEST_F(InterruptedWriteTest, LeavesTheOldFileOrTheNewOneWhole) {
  for (const std::optional<std::string>& before :
       {std::optional(kOldBytes), std::optional<std::string>()}) {
    SCOPED_TRACE(before ? "old file" : "no file");
    const auto [after, steps] = CleanWrite(before, false);
    ASSERT_NE(after, before);
    for (const auto fault : {FaultFileSystem::Fault::kFail, FaultFileSystem::Fault::kCrash}) {
      for (int step = 1; step <= steps; ++step) {
        SCOPED_TRACE(testing::Message()
                     << (fault == FaultFileSystem::Fault::kCrash ? "crash" : "failure")
                     << " at step " << step << " of " << steps);
        Reset(before);
        FaultFileSystem file_system;
        file_system.InjectAt(step, fault);
        if (WriteFails(file_system)) {
          EXPECT_EQ(FileBytes("t.ini"), before);
        } else {
          // A step that may fail unreported (closing the untouched old file,
          // syncing the folder after the rename) must not cost the write.
          EXPECT_EQ(FileBytes("t.ini"), after);
        }
        if (before && FileBytes("t.ini") == after) {
          EXPECT_EQ(PermissionBits("t.ini"), kMode);
        }
        if (fault == FaultFileSystem::Fault::kFail) {
          // A failed step takes the new file away again.
          const auto only_the_file =
              FileBytes("t.ini") ? std::vector<std::string>{"t.ini"} : std::vector<std::string>{};
          EXPECT_EQ(EntryNames(), only_the_file);
        }
      }
    }
  }
}

// Writing in place, where the folder takes no new file, cannot keep the old
// contents through a crash; it still reports every failed step that costs
// the write (looking for a link or a stale new file costs nothing).
TEST_F(InterruptedWriteTest, InPlaceWriteReportsEveryFailedStep) {
  const auto [after, steps] = CleanWrite(kOldBytes, true);
  for (int step = 1; step <= steps; ++step) {
    SCOPED_TRACE(testing::Message() << "failure at step " << step << " of " << steps);
    Reset(kOldBytes);
    FaultFileSystem file_system;
    file_system.refuse_new_files = true;
    file_system.InjectAt(step, FaultFileSystem::Fault::kFail);
    const bool failed = WriteFails(file_system);
    const std::string& call = file_system.FaultedCall();
    if (call == "LinkTarget" || call == "Remove") {
      if (!failed) {
        EXPECT_EQ(FileBytes("t.ini"), after);
      }
    } else {
      EXPECT_TRUE(failed) << "a failed " << call << " was not reported";
    }
  }
}

}  // namespace
}  // namespace tovrate
