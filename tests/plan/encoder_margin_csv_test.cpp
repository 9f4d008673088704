// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The margins against the measurements they are made from
// (docs/encoder_margin_video.csv and docs/encoder_margin_audio.csv, written
// by tools/measure_encoder_margin.py): each video band is the worst
// overshoot of its preset's rows at its start, rounded up to the next 0.1 %
// and at least 0.1 %, and every length and preset measured has its band;
// each audio codec's overshoot is the worst of its rows rounded up to the
// next 0.1 %, none where it made exactly the bytes asked.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "plan/audio_codec.h"
#include "plan/encoder_margin.h"

namespace tovrate::plan {
namespace {

// The kinds of film kept out of the margin: cellauto's scrolled automaton
// is no picture a camera makes.
constexpr std::string_view kKeptOut = "cellauto";

using Columns = std::map<std::string, std::string>;

std::vector<Columns> ReadRows(const std::string& path) {
  std::ifstream file(path);
  EXPECT_TRUE(file) << path;
  std::vector<std::string> names;
  std::vector<Columns> rows;
  std::string line;
  while (std::getline(file, line)) {
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, ',');) {
      fields.push_back(field);
    }
    if (names.empty()) {
      names = fields;
      continue;
    }
    Columns row;
    for (std::size_t i = 0; i < names.size() && i < fields.size(); ++i) {
      row[names[i]] = fields[i];
    }
    rows.push_back(row);
  }
  return rows;
}

// A row's overshoot rounded up to the next 0.1 % (1000 parts a million);
// none where it made no more than asked.
PartsPerMillion TenthsUp(std::int64_t asked, std::int64_t made) {
  const std::int64_t over = made - asked;
  const std::int64_t tenths = over <= 0 ? 0 : (over * 1000 + asked - 1) / asked;
  return tenths * 1000;
}

// The margin a band keeps for a row: at least 0.1 %.
PartsPerMillion BandOf(std::int64_t asked, std::int64_t made) {
  return std::max<PartsPerMillion>(1000, TenthsUp(asked, made));
}

// (encoder, preset) -> length -> the band its rows ask for.
using Measured = std::map<std::pair<std::string, std::string>, std::map<double, PartsPerMillion>>;

Measured MeasuredBands() {
  Measured measured;
  for (const Columns& row : ReadRows(TOVRATE_MARGIN_CSV)) {
    if (row.at("passes") != "2" || row.at("kind") == kKeptOut) {
      continue;
    }
    const auto margin = FindVideoEncoderMargin(row.at("encoder"));
    if (!margin || margin->presets.empty()) {
      continue;  // no margin planned: its rows say why
    }
    PartsPerMillion& band =
        measured[{row.at("encoder"), row.at("preset")}][std::stod(row.at("length_s"))];
    band =
        std::max(band, BandOf(std::stoll(row.at("asked_bytes")), std::stoll(row.at("made_bytes"))));
  }
  return measured;
}

TEST(EncoderMarginCsv, EveryBandIsTheWorstOfItsRows) {
  const Measured measured = MeasuredBands();
  ASSERT_FALSE(measured.empty());
  std::size_t presets = 0;
  for (const VideoEncoderMargin& encoder : VideoEncoderMargins()) {
    for (const PresetMargin& preset : encoder.presets) {
      ++presets;
      SCOPED_TRACE(std::string(encoder.encoder) + " " + std::string(preset.preset));
      const auto rows = measured.find({std::string(encoder.encoder), std::string(preset.preset)});
      ASSERT_NE(rows, measured.end()) << "no rows measured";
      std::map<double, PartsPerMillion> kept;
      for (const MarginBand& band : preset.bands) {
        kept[band.from_seconds] = band.overshoot;
      }
      EXPECT_EQ(kept, rows->second);
    }
  }
  // Every preset measured is in the table.
  EXPECT_EQ(presets, measured.size());
}

// The audio codecs measured, by the plan's name (the rows name ffmpeg's
// encoder), with the worst overshoot of their rows.
std::map<std::string, PartsPerMillion> MeasuredAudio() {
  std::map<std::string, PartsPerMillion> measured;
  for (const Columns& row : ReadRows(TOVRATE_AUDIO_MARGIN_CSV)) {
    const auto codec = std::find_if(
        AudioCodecs().begin(), AudioCodecs().end(),
        [&](const AudioCodec& known) { return known.ffmpeg_encoder == row.at("encoder"); });
    if (codec == AudioCodecs().end()) {
      ADD_FAILURE() << "a row of " << row.at("encoder") << ", which no codec of the plan uses";
      continue;
    }
    PartsPerMillion& worst = measured[std::string(codec->name)];
    worst = std::max(worst,
                     TenthsUp(std::stoll(row.at("asked_bytes")), std::stoll(row.at("made_bytes"))));
  }
  return measured;
}

TEST(EncoderMarginCsv, EveryAudioOvershootIsTheWorstOfItsRows) {
  const auto measured = MeasuredAudio();
  ASSERT_FALSE(measured.empty());
  for (const AudioCodec& codec : AudioCodecs()) {
    SCOPED_TRACE(std::string(codec.name));
    const auto overshoot = AudioOvershoot(codec.name);
    const auto rows = measured.find(std::string(codec.name));
    if (codec.name == "pcm") {
      // Its bitrate is its format's: samples a second times their bits.
      EXPECT_EQ(rows, measured.end());
      EXPECT_EQ(overshoot, 0);
    } else if (overshoot) {
      ASSERT_NE(rows, measured.end()) << "an overshoot of no rows";
      EXPECT_EQ(*overshoot, rows->second);
    } else {
      // No margin holds it, or it was not measured: the plan says which.
      EXPECT_FALSE(AudioMarginUnknownBecause(codec.name).empty());
    }
  }
}

}  // namespace
}  // namespace tovrate::plan
