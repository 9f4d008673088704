// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The samples of an audio packet, by which the plan counts a track's
// packets, against what the ffmpeg installed packs: a second of a sine at
// the plan's 48 kHz, encoded by each codec's encoder, and the duration of
// its packets as ffmpeg's framecrc muxer lists them (in samples: the
// stream's time base is the sample rate's). The last packet may be shorter.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>

#include "plan/audio_codec.h"
#include "tests/plan/ffmpeg_output.h"

namespace tovrate::plan {
namespace {

// How many packets of each duration `encoder` makes of the sine.
std::map<std::int64_t, int> PacketDurations(std::string_view encoder) {
  const std::string command =
      "ffmpeg -hide_banner -loglevel error -f lavfi -i sine=frequency=440:sample_rate=" +
      std::to_string(kAssumedSampleRate) + ":duration=1 -ac 2 -c:a " + std::string(encoder) +
      " -strict experimental -f framecrc - 2>/dev/null";
  const std::string output = FfmpegOutput(command);
  // A packet a line: stream, dts, pts, duration, size, checksum.
  std::map<std::int64_t, int> durations;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line.front() == '#') {
      continue;
    }
    std::istringstream fields(line);
    std::string field;
    for (int i = 0; i < 4 && std::getline(fields, field, ','); ++i) {
    }
    ++durations[std::stoll(field)];
  }
  return durations;
}

TEST(FfmpegPackets, EveryAudioCodecsPacketHoldsItsSamples) {
  for (const AudioCodec& codec : AudioCodecs()) {
    SCOPED_TRACE(std::string(codec.name));
    const auto durations = PacketDurations(codec.ffmpeg_encoder);
    ASSERT_FALSE(durations.empty());
    auto most = durations.begin();
    int packets = 0;
    for (auto it = durations.begin(); it != durations.end(); ++it) {
      packets += it->second;
      if (it->second > most->second) {
        most = it;
      }
    }
    EXPECT_EQ(most->first, codec.samples_per_packet);
    EXPECT_LE(packets - most->second, 1) << "only the last packet may be shorter";
  }
}

}  // namespace
}  // namespace tovrate::plan
