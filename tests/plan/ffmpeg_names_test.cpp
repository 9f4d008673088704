// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The plan's names for ffmpeg against the ffmpeg installed: every encoder
// and container format is one it has, and each encoder makes the codec
// that libavcodec names as the table does.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "plan/audio_codec.h"
#include "plan/container.h"
#include "plan/video_encoder.h"
#include "tests/plan/ffmpeg_output.h"

namespace tovrate::plan {
namespace {

// What `ffmpeg -hide_banner <list>` prints; fails the test when it does
// not run.
std::string FfmpegList(const std::string& list) {
  return FfmpegOutput("ffmpeg -hide_banner " + list + " 2>/dev/null");
}

// The rows of a list after its legend, which ends in a line of dashes:
// the flags and the name, then the description.
struct ListRow {
  std::string flags;
  std::string name;
  std::string description;
};

std::vector<ListRow> ListRows(const std::string& output) {
  std::vector<ListRow> rows;
  std::istringstream lines(output);
  std::string line;
  bool legend = true;
  while (std::getline(lines, line)) {
    if (legend) {
      legend = line.find_first_not_of(" -") != std::string::npos;
      continue;
    }
    std::istringstream words(line);
    ListRow row;
    if (words >> row.flags >> row.name) {
      std::getline(words >> std::ws, row.description);
      rows.push_back(row);
    }
  }
  return rows;
}

// The encoders by name: the type letter (V, A) and the codec they make,
// which -encoders names where it is not the encoder's own name.
struct Encoder {
  char type;
  std::string codec;
};

std::map<std::string, Encoder> Encoders() {
  std::map<std::string, Encoder> encoders;
  for (const ListRow& row : ListRows(FfmpegList("-encoders"))) {
    std::string codec = row.name;
    const std::string marker = "(codec ";
    if (const auto at = row.description.rfind(marker); at != std::string::npos) {
      codec = row.description.substr(at + marker.size());
      codec = codec.substr(0, codec.find(')'));
    }
    encoders[row.name] = {row.flags.front(), codec};
  }
  return encoders;
}

// The codecs by libavcodec's name, with their type letter.
std::map<std::string, char> Codecs() {
  std::map<std::string, char> codecs;
  for (const ListRow& row : ListRows(FfmpegList("-codecs"))) {
    if (row.flags.size() >= 3) {
      codecs[row.name] = row.flags[2];
    }
  }
  return codecs;
}

void ExpectEncoder(const std::map<std::string, Encoder>& encoders,
                   const std::map<std::string, char>& codecs, std::string_view encoder,
                   std::string_view libav_codec, char type) {
  SCOPED_TRACE(std::string(encoder));
  const auto found = encoders.find(std::string(encoder));
  ASSERT_NE(found, encoders.end()) << "ffmpeg has no such encoder";
  EXPECT_EQ(found->second.type, type);
  EXPECT_EQ(found->second.codec, libav_codec);
  const auto codec = codecs.find(std::string(libav_codec));
  ASSERT_NE(codec, codecs.end()) << "libavcodec has no codec " << libav_codec;
  EXPECT_EQ(codec->second, type);
}

TEST(FfmpegNames, EveryEncoderMakesTheCodecOfItsRow) {
  const auto encoders = Encoders();
  const auto codecs = Codecs();
  ASSERT_FALSE(encoders.empty());
  ASSERT_FALSE(codecs.empty());
  for (const VideoEncoder& encoder : VideoEncoders()) {
    ExpectEncoder(encoders, codecs, encoder.ffmpeg_encoder, encoder.libav_codec, 'V');
  }
  for (const AudioCodec& codec : AudioCodecs()) {
    ExpectEncoder(encoders, codecs, codec.ffmpeg_encoder, codec.libav_codec, 'A');
  }
}

TEST(FfmpegNames, EveryContainerIsAFormatFfmpegWrites) {
  std::set<std::string> muxers;
  for (const ListRow& row : ListRows(FfmpegList("-muxers"))) {
    // Only muxers: "E" (or "DE" where the list holds demuxers too).
    if (row.flags.find('E') != std::string::npos) {
      muxers.insert(row.name);
    }
  }
  ASSERT_FALSE(muxers.empty());
  for (const Container& container : Containers()) {
    EXPECT_EQ(muxers.count(std::string(container.ffmpeg_format)), 1u)
        << container.name << ": ffmpeg writes no " << container.ffmpeg_format;
  }
}

// Whether `encoder` opens with `-preset preset` on one small frame.
bool OpensWithPreset(std::string_view encoder, std::string_view preset) {
  const std::string command =
      "ffmpeg -hide_banner -loglevel quiet -f lavfi -i testsrc=size=64x48:duration=0.04 -c:v " +
      std::string(encoder) + " -preset '" + std::string(preset) + "' -f null - >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(FfmpegNames, EveryPresetIsOneTheEncoderTakes) {
  for (const VideoEncoder& encoder : VideoEncoders()) {
    SCOPED_TRACE(encoder.name);
    for (const std::string_view preset : encoder.presets) {
      EXPECT_TRUE(OpensWithPreset(encoder.ffmpeg_encoder, preset)) << preset;
    }
  }
  // The check can fail: x264 refuses a preset it does not have.
  EXPECT_FALSE(OpensWithPreset("libx264", "fastest"));
}

}  // namespace
}  // namespace tovrate::plan
