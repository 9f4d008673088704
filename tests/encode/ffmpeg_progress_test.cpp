// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// ffmpeg's -progress lines: hand-written blocks for the edge cases, and the
// output of Debian's ffmpeg encoding a generated clip.
#include "encode/ffmpeg_progress.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "encode/child_process.h"

namespace tovrate::encode {

// GoogleTest finds this function through the namespace of ProgressSnapshot, so it has to stay
// outside the unnamed namespace below. Without it a failed comparison would print the raw bytes of
// the snapshot.
void PrintTo(const ProgressSnapshot& snapshot, std::ostream* out) {
  // Takes optionals of different types; an empty one is printed as "none", which keeps it apart
  // from a measured 0.
  const auto print = [out](const char* name, const auto& value) {
    *out << name << "=";
    if (value) {
      *out << *value;
    } else {
      *out << "none";
    }
    *out << " ";
  };
  print("out_time_us", snapshot.out_time_us);
  print("total_size", snapshot.total_size_bytes);
  print("speed", snapshot.speed);
  print("fps", snapshot.fps);
  *out << (snapshot.ended ? "ended " : "");
  print("percent", snapshot.percent);
  print("seconds_left", snapshot.seconds_left);
}

namespace {

// The snapshots that `lines` give, fed one by one.
std::vector<ProgressSnapshot> Snapshots(FfmpegProgress& progress,
                                        const std::vector<std::string>& lines) {
  std::vector<ProgressSnapshot> snapshots;
  for (const std::string& line : lines) {
    // Feed gives a snapshot at the "progress=" line that closes a block; for the lines before it
    // the result is empty.
    if (std::optional<ProgressSnapshot> snapshot = progress.Feed(line)) {
      snapshots.push_back(*snapshot);
    }
  }
  return snapshots;
}

TEST(FfmpegProgressTest, OneBlockGivesOneSnapshot) {
  // The expected values stand in the order time, size, speed, fps, ended, percent, seconds left.
  // In the second case 2,500,000 µs of 10 s are 25 percent, and the remaining 7.5 s at twice real
  // time take 3.75 s. The clock 01:02:03.5 is 3600 + 120 + 3.5 s, or 3,723,500,000 µs. A value
  // that cannot be read leaves its field empty and does not spoil the block.
  const struct {
    const char* name;
    // Without a length there is neither a percentage nor a time left, even when the block says
    // that the encode ended.
    std::optional<double> length;
    std::vector<std::string> lines;
    ProgressSnapshot expected;
  } cases[] = {
      {"ffmpeg's first block",
       5,
       {"frame=1", "fps=0.00", "bitrate=N/A", "total_size=N/A", "out_time_us=0", "out_time_ms=0",
        "out_time=00:00:00.000000", "speed=N/A", "progress=continue"},
       {0, std::nullopt, std::nullopt, 0.0, false, 0.0, std::nullopt}},
      {"a quarter at twice real time",
       10,
       {"total_size=1000", "out_time_us=2500000", "speed=  2x", "fps=50.5", "progress=continue"},
       {2500000, 1000, 2.0, 50.5, false, 25.0, 3.75}},
      {"out_time_ms counts microseconds",
       std::nullopt,
       {"out_time_ms=1500000", "speed=1.25x", "progress=continue"},
       {1500000, std::nullopt, 1.25, std::nullopt, false, std::nullopt, std::nullopt}},
      {"out_time_us wins over the others",
       std::nullopt,
       {"out_time=00:00:09.000000", "out_time_ms=8000000", "out_time_us=7000000",
        "progress=continue"},
       {7000000, std::nullopt, std::nullopt, std::nullopt, false, std::nullopt, std::nullopt}},
      {"the clock where the counts are N/A",
       std::nullopt,
       {"out_time_us=N/A", "out_time_ms=N/A", "out_time=01:02:03.5", "progress=continue"},
       {3723500000, std::nullopt, std::nullopt, std::nullopt, false, std::nullopt, std::nullopt}},
      {"negative times before the first frame",
       100,
       {"out_time_us=-9223372036854775807", "out_time_ms=-9223372036854775807",
        "out_time=-577014:32:22.775808", "speed=1x", "progress=continue"},
       {std::nullopt, std::nullopt, 1.0, std::nullopt, false, std::nullopt, std::nullopt}},
      {"past the length",
       10,
       {"out_time_us=12000000", "speed=3x", "progress=continue"},
       {12000000, std::nullopt, 3.0, std::nullopt, false, 100.0, 0.0}},
      {"the end is all done, whatever the time",
       10,
       {"out_time_us=9960000", "speed=3x", "progress=end"},
       {9960000, std::nullopt, 3.0, std::nullopt, true, 100.0, 0.0}},
      {"the end without a length",
       std::nullopt,
       {"progress=end"},
       {std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, std::nullopt, std::nullopt}},
      {"odd lines and unreadable values pass",
       std::nullopt,
       {"", "garbage", "=5", "stream_0_0_q=-1.0", "speed=fast", "fps=inf", "total_size=12abc",
        "out_time=1:2", "out_time_ms=-0", "progress=continue"},
       {std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, std::nullopt, std::nullopt}},
      {"out-of-range clocks and a standing encode",
       std::nullopt,
       {"out_time=00:61:00.0", "speed=0x", "fps=-1", "progress=continue"},
       {std::nullopt, std::nullopt, std::nullopt, std::nullopt, false, std::nullopt, std::nullopt}},
      {"blanks around keys and values",
       std::nullopt,
       {" out_time_us = 7 \r", "\ttotal_size=8", "progress = end"},
       {7, 8, std::nullopt, std::nullopt, true, std::nullopt, std::nullopt}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FfmpegProgress progress(c.length);
    // Compared as a list of one, so a missing snapshot fails as well as a second one.
    EXPECT_EQ(Snapshots(progress, c.lines), std::vector<ProgressSnapshot>{c.expected});
  }
  // Lengths that are none.
  for (const double no_length : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
    // Zero, negative and NaN lengths behave like no length at all; a share of them would be
    // meaningless or a division by zero.
    SCOPED_TRACE(no_length);
    FfmpegProgress progress(no_length);
    ASSERT_EQ(Snapshots(progress, {"out_time_us=1000000", "progress=continue"}).size(), 1u);
    // The same object gets a second block here. Its end would give 100 percent if the length
    // counted.
    EXPECT_FALSE(Snapshots(progress, {"out_time_us=1000000", "progress=end"})[0].percent);
  }
}

// Nothing is carried over from the block before. The second one names neither size nor speed, so
// both are empty although the first had them; 2 s of 10 give 20 percent, but without a speed no
// time left can be worked out.
TEST(FfmpegProgressTest, EachBlockStandsAlone) {
  FfmpegProgress progress(10);
  const std::vector<ProgressSnapshot> snapshots =
      Snapshots(progress, {"total_size=100", "out_time_us=1000000", "speed=1x", "progress=continue",
                           "out_time=00:00:02.000000", "progress=continue"});
  // An ASSERT, since the next check reads the second element.
  ASSERT_EQ(snapshots.size(), 2u);
  EXPECT_EQ(snapshots[1], (ProgressSnapshot{2000000, std::nullopt, std::nullopt, std::nullopt,
                                            false, 20.0, std::nullopt}));
}

// Debian's ffmpeg encodes a generated 5-second clip, its progress on stdout
// or on the extra pipe.
TEST(FfmpegProgressTest, TheRealEncoderRisesTo100AndEnds) {
  for (const bool extra_pipe : {false, true}) {
    SCOPED_TRACE(extra_pipe ? "-progress pipe:3" : "-progress pipe:1");
    // The same 5 seconds as the d=5 of the generated clip below; another length would put the
    // percentages out of step with the encode.
    FfmpegProgress progress(5.0);
    std::vector<ProgressSnapshot> snapshots;
    std::vector<std::string> others;
    // The last member of ChildOptions opens the extra pipe, and it must agree with the "pipe:3" in
    // the arguments, or ffmpeg would have no descriptor 3 to write to.
    const Stream progress_stream = extra_pipe ? Stream::kProgress : Stream::kStdout;
    ChildProcess ffmpeg(
        ChildOptions{{"ffmpeg", "-nostdin", "-v", "error", "-f", "lavfi", "-i",
                      "testsrc=d=5:s=160x120:r=25", "-c:v", "libx264", "-preset", "ultrafast",
                      "-progress", extra_pipe ? "pipe:3" : "pipe:1", "-f", "null", "-"},
                     std::nullopt,
                     extra_pipe});
    // Both streams come through this one callback. Progress lines go to the parser, and whatever
    // arrives elsewhere is kept so that the check below can show it; with "-v error" a good run
    // says nothing there.
    const ExitStatus status = ffmpeg.Wait([&](Stream stream, std::string_view line) {
      if (stream != progress_stream) {
        others.emplace_back(line);
      } else if (std::optional<ProgressSnapshot> snapshot = progress.Feed(line)) {
        snapshots.push_back(*snapshot);
      }
    });
    EXPECT_TRUE(status.Succeeded());
    EXPECT_EQ(others, std::vector<std::string>{});
    // back() on an empty vector is undefined, so the test stops here if no snapshot came.
    ASSERT_FALSE(snapshots.empty());
    double before = 0;
    for (std::size_t i = 0; i < snapshots.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "snapshot " << i);
      ASSERT_TRUE(snapshots[i].percent);
      // Equal neighbours are allowed, because two reports may come without a new frame between
      // them.
      EXPECT_GE(*snapshots[i].percent, before);
      before = *snapshots[i].percent;
      // True for the last snapshot and false for those before it, so an early end fails as well as
      // a missing one.
      EXPECT_EQ(snapshots[i].ended, i + 1 == snapshots.size());
    }
    EXPECT_EQ(snapshots.back().percent, 100.0);
    ASSERT_TRUE(snapshots.back().out_time_us);
    // At 25 frames a second one frame lasts 40,000 µs, and the last time reported may differ from
    // the full 5 s by that much.
    EXPECT_NEAR(static_cast<double>(*snapshots.back().out_time_us), 5e6, 40e3);  // a frame
  }
}

}  // namespace
}  // namespace tovrate::encode
