// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/encoder_margin.h"

#include <algorithm>
#include <array>

#include "plan/plan_errors.h"

namespace tovrate::plan {

namespace {

// Measured by tools/measure_encoder_margin.py with Debian's ffmpeg 5.1
// (the rows are docs/encoder_margin_video.csv): two passes at 0.04, 0.1 and
// 0.2 bits a pixel of films that lavfi generates (noise, testsrc2, a
// zooming mandelbrot, life, testsrc2 blended with mandelbrot, grain and
// blur, and scenes of fast sources cut together, tools/film_like.py; from
// 300 s on fewer kinds, and from 1200 s testsrc2, life and the scenes
// only), 640x352 and 320x176 at 25 frames/s. A preset's band is the worst
// overshoot measured at its start, over every film and bitrate, rounded up
// to the next 0.1 % and at least 0.1 %: the worst falls with the length
// (to within that 0.1 %), so it is the worst of the whole band; from the
// longest film measured on, that film's. cellauto's rows are kept out: no camera makes its picture,
// and x264's first pass predicts it too badly for any margin to hold it.
// veryfast's are set by testsrc2 at 0.04 bits a pixel; medium's and slow's
// from 60 s on by the cut scenes.
constexpr std::array kX264Veryfast = {
    MarginBand{10, 81000},   // +8.04 %
    MarginBand{30, 57000},   // +5.68 %
    MarginBand{60, 45000},   // +4.45 %
    MarginBand{300, 11000},  // +1.09 %
    MarginBand{1200, 2000},  // +0.19 %
};

constexpr std::array kX264Medium = {
    MarginBand{10, 33000},   // +3.25 %
    MarginBand{30, 19000},   // +1.90 %
    MarginBand{60, 13000},   // +1.30 %
    MarginBand{300, 4000},   // +0.40 %
    MarginBand{1200, 1000},  // +0.00 %
    MarginBand{1800, 1000},  // +0.10 %
};

constexpr std::array kX264Slow = {
    MarginBand{10, 20000},   // +1.96 %
    MarginBand{30, 20000},   // +1.99 %
    MarginBand{60, 15000},   // +1.43 %
    MarginBand{300, 10000},  // +0.99 %
    MarginBand{1200, 1000},  // -0.01 %
};

constexpr std::array kX264 = {
    PresetMargin{"veryfast", kX264Veryfast},
    PresetMargin{"medium", kX264Medium},
    PresetMargin{"slow", kX264Slow},
};

constexpr std::array kX265Medium = {
    MarginBand{30, 15000},  // +1.45 %
    MarginBand{60, 12000},  // +1.12 %
};

constexpr std::array kX265 = {
    PresetMargin{"medium", kX265Medium},
};

constexpr std::array kVideoEncoders = {
    VideoEncoderMargin{"x264", kX264, ""},
    VideoEncoderMargin{"x265", kX265, ""},
    VideoEncoderMargin{"svt-av1",
                       {},
                       "ffmpeg 5.1 gives SVT-AV1 no two-pass statistics, and its one pass made "
                       "-19 % to +4.2 % of the bitrate asked"},
    VideoEncoderMargin{"vp9", {}, "libvpx-vp9's two passes made up to +31 % of the bitrate asked"},
};

struct AudioMargin {
  std::string_view codec;
  std::optional<PartsPerMillion> overshoot;
  std::string_view unknown_because;  // without an overshoot
};

// Measured by the same script (--audio) on pink noise and two sines at 96,
// 128 and 192 kbit/s, 60 and 300 s, 48 kHz stereo: the worst, rounded up to
// the next 0.1 %. MP2, AC-3 and E-AC-3 made exactly the bytes asked; PCM's
// bitrate is its format's.
constexpr std::array kAudioCodecs = {
    AudioMargin{"mp2", 0, ""},
    AudioMargin{"mp3", 1000, ""},  // +0.04 %
    AudioMargin{"aac", 4000, ""},  // +0.35 %
    AudioMargin{"ac3", 0, ""},
    AudioMargin{"eac3", 0, ""},
    AudioMargin{"opus", std::nullopt,
                "libopus keeps no bitrate: it made 77 % to 79 % of the bytes asked"},
    AudioMargin{"pcm", 0, ""},
};

const AudioMargin* FindAudioMargin(std::string_view name) {
  for (const AudioMargin& codec : kAudioCodecs) {
    if (codec.codec == name) {
      return &codec;
    }
  }
  return nullptr;
}

}  // namespace

std::span<const VideoEncoderMargin> VideoEncoderMargins() {
  return kVideoEncoders;
}

std::optional<VideoEncoderMargin> FindVideoEncoderMargin(std::string_view name) {
  for (const VideoEncoderMargin& encoder : kVideoEncoders) {
    if (encoder.encoder == name) {
      return encoder;
    }
  }
  return std::nullopt;
}

std::optional<PresetMargin> FindPresetMargin(const VideoEncoderMargin& encoder,
                                             std::string_view name) {
  for (const PresetMargin& preset : encoder.presets) {
    if (preset.preset == name) {
      return preset;
    }
  }
  return std::nullopt;
}

std::optional<PartsPerMillion> VideoOvershoot(const PresetMargin& preset, double length_seconds) {
  std::optional<PartsPerMillion> overshoot;
  for (const MarginBand& band : preset.bands) {
    if (length_seconds >= band.from_seconds) {
      overshoot = band.overshoot;
    }
  }
  return overshoot;
}

std::optional<PartsPerMillion> WorstVideoOvershoot(const VideoEncoderMargin& encoder,
                                                   double length_seconds) {
  std::optional<PartsPerMillion> worst;
  for (const PresetMargin& preset : encoder.presets) {
    if (const auto overshoot = VideoOvershoot(preset, length_seconds)) {
      worst = std::max(worst.value_or(*overshoot), *overshoot);
    }
  }
  return worst;
}

double ShortestMeasured(const PresetMargin& preset) {
  return preset.bands.empty() ? 0 : preset.bands.front().from_seconds;
}

double ShortestMeasured(const VideoEncoderMargin& encoder) {
  double shortest = 0;
  for (const PresetMargin& preset : encoder.presets) {
    const double from = ShortestMeasured(preset);
    shortest = shortest == 0 ? from : std::min(shortest, from);
  }
  return shortest;
}

std::optional<PartsPerMillion> AudioOvershoot(std::string_view name) {
  const AudioMargin* codec = FindAudioMargin(name);
  return codec ? codec->overshoot : std::nullopt;
}

std::string_view AudioMarginUnknownBecause(std::string_view name) {
  const AudioMargin* codec = FindAudioMargin(name);
  return codec ? codec->unknown_because : "it was not measured";
}

std::int64_t MarginBytes(std::int64_t bytes, PartsPerMillion overshoot) {
  if (bytes <= 0 || overshoot <= 0) {
    return 0;
  }
  // In two parts, so that no product leaves 64 bits before the result does.
  constexpr std::int64_t kMillion = 1000000;
  std::int64_t whole = 0;
  if (__builtin_mul_overflow(bytes / kMillion, overshoot, &whole)) {
    throw EPlanTooLarge();
  }
  const std::int64_t rest = ((bytes % kMillion) * overshoot + kMillion - 1) / kMillion;
  if (__builtin_add_overflow(whole, rest, &whole)) {
    throw EPlanTooLarge();
  }
  return whole;
}

}  // namespace tovrate::plan
