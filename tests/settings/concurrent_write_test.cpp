// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Two writers of one settings file at once: in threads whose steps are put
// in between each other's at every point, and in two real processes. Each
// write waits for the other, reports success only when its keys reached the
// file, and the later one's values win key by key.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "fault_file_system.h"
#include "settings/ini_errors.h"
#include "settings/ini_text.h"
#include "settings/tini_file.h"
#include "settings_folder.h"

namespace tovrate {
namespace {

// The value text of `key` in `section` of the file's text `text`, found as a
// load finds it; no value when the section or the key is missing.
std::optional<std::string_view> ValueIn(std::string_view text, std::string_view section,
                                        std::string_view key) {
  const std::optional<std::string_view> lines = FindIniSection(text, section);
  return lines ? FindIniKey(*lines, key) : std::nullopt;
}

const std::string kOldBytes = "; mine\n[Form]\nTop=1\nLeft=1\n[Other]\nKeep=yes\n";

// The other writer, on a thread of its own, and where it has got to.
class SecondWriter {
 public:
  enum class Stage { kNotStarted, kAtTheLock, kDone };

  SecondWriter(std::string path, bool in_place) : path_(std::move(path)) {
    file_system_.refuse_new_files = in_place;
    file_system_.before_step = [this](int, const char* call) {
      if (std::string_view(call) == "LockFolder") {
        Reach(Stage::kAtTheLock);
      }
    };
  }
  ~SecondWriter() { Join(); }

  void Start() {
    thread_ = std::thread([this] {
      try {
        TIniChanges changes;
        changes.WriteString("Form", "Top", "3");
        changes.WriteString("Form", "OnlyB", "b");
        TIniFile(path_, file_system_).Write(changes);
      } catch (const EIniFileException&) {
        failed_ = true;
      }
      Reach(Stage::kDone);
    });
  }
  void WaitFor(Stage stage) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stage_ >= stage; });
  }
  void Join() {
    if (thread_.joinable()) {
      thread_.join();
    }
  }
  bool Started() const { return thread_.joinable(); }
  bool Failed() const { return failed_; }

 private:
  void Reach(Stage stage) {
    const std::lock_guard lock(mutex_);
    stage_ = std::max(stage_, stage);
    changed_.notify_all();
  }

  std::string path_;
  FaultFileSystem file_system_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable changed_;
  Stage stage_ = Stage::kNotStarted;
  bool failed_ = false;
};

class ConcurrentWriteTest : public SettingsFolderTest {
 protected:
  // Sets Top to 2 and OnlyA in t.ini through `file_system`; true on success.
  bool FirstWrite(FileSystem& file_system) {
    try {
      TIniChanges changes;
      changes.WriteString("Form", "Top", "2");
      changes.WriteString("Form", "OnlyA", "a");
      TIniFile(Path("t.ini"), file_system).Write(changes);
      return true;
    } catch (const EIniFileException&) {
      return false;
    }
  }
};

TEST_F(ConcurrentWriteTest, ASecondWriterAtAnyStepOfTheFirstLosesNothing) {
  for (const bool in_place : {false, true}) {
    PutFile("t.ini", kOldBytes);
    FaultFileSystem counting;
    counting.refuse_new_files = in_place;
    ASSERT_TRUE(FirstWrite(counting));
    const int steps = counting.Steps();
    for (int step = 1; step <= steps + 1; ++step) {
      SCOPED_TRACE(testing::Message()
                   << (in_place ? "in place" : "replaced") << ", step " << step << " of " << steps);
      PutFile("t.ini", kOldBytes);
      SecondWriter second(Path("t.ini"), in_place);
      FaultFileSystem first;
      first.refuse_new_files = in_place;
      bool second_went_first = false;
      bool first_past_lock = false;
      first.before_step = [&](int at, const char* call) {
        if (at == step) {
          second.Start();
          if (first.HoldsLock()) {
            // It waits at the lock until the first one is done.
            second.WaitFor(SecondWriter::Stage::kAtTheLock);
          } else {
            second.WaitFor(SecondWriter::Stage::kDone);
            second_went_first = !first_past_lock;
          }
        }
        first_past_lock = first_past_lock || std::string_view(call) == "LockFolder";
      };
      EXPECT_TRUE(FirstWrite(first));
      if (!second.Started()) {
        second.Start();
      }
      second.Join();
      EXPECT_FALSE(second.Failed());

      const std::optional<std::string> bytes = FileBytes("t.ini");
      ASSERT_TRUE(bytes);
      EXPECT_EQ(ValueIn(*bytes, "Form", "Top"), second_went_first ? "2" : "3");
      EXPECT_EQ(ValueIn(*bytes, "Form", "OnlyA"), "a");
      EXPECT_EQ(ValueIn(*bytes, "Form", "OnlyB"), "b");
      EXPECT_EQ(ValueIn(*bytes, "Form", "Left"), "1");
      EXPECT_EQ(ValueIn(*bytes, "Other", "Keep"), "yes");
      EXPECT_TRUE(bytes->starts_with("; mine\n[Form]\n"));
      EXPECT_EQ(EntryNames(), std::vector<std::string>{"t.ini"});
    }
  }
}

// Each process sets its own key and the shared one, many times, with the
// two released at the same moment. Without the lock a write made between
// the other's read and rename is lost.
TEST_F(ConcurrentWriteTest, TwoProcessesWritingAtOnceLoseNothing) {
  constexpr int kWrites = 40;
  PutFile("t.ini", kOldBytes);
  int release[2];
  ASSERT_EQ(::pipe(release), 0);
  std::vector<pid_t> writers;
  for (const char* own_key : {"OnlyA", "OnlyB"}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(release[1]);
      char go;
      const bool released = ::read(release[0], &go, 1) == 0;  // the end of the pipe
      int failures = released ? 0 : 1;
      for (int i = 0; i < kWrites; ++i) {
        TIniChanges changes;
        changes.WriteInteger("Form", own_key, i);
        changes.WriteString("Form", "Top", own_key);
        try {
          TIniFile(Path("t.ini")).Write(changes);
        } catch (const EIniFileException&) {
          ++failures;
        }
      }
      ::_exit(failures == 0 ? 0 : 1);
    }
    writers.push_back(pid);
  }
  ::close(release[0]);
  ::close(release[1]);
  for (const pid_t pid : writers) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
  }
  const std::optional<std::string> bytes = FileBytes("t.ini");
  ASSERT_TRUE(bytes);
  const std::string last = std::to_string(kWrites - 1);
  EXPECT_EQ(ValueIn(*bytes, "Form", "OnlyA"), last);
  EXPECT_EQ(ValueIn(*bytes, "Form", "OnlyB"), last);
  const std::optional<std::string_view> top = ValueIn(*bytes, "Form", "Top");
  EXPECT_TRUE(top == "OnlyA" || top == "OnlyB");
  EXPECT_EQ(ValueIn(*bytes, "Other", "Keep"), "yes");
  EXPECT_EQ(EntryNames(), std::vector<std::string>{"t.ini"});
}

}  // namespace
}  // namespace tovrate
