// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "plan/encoder_margin.h"

#include <array>

#include "plan/plan_errors.h"

namespace tovrate::plan {

namespace {

// Measured by tools/measure_encoder_margin.py with Debian's ffmpeg 5.1: two
// passes at 0.04, 0.1 and 0.2 bits a pixel of films that lavfi generates
// (noise, testsrc2, a zooming mandelbrot, life, and testsrc2 blended with
// mandelbrot, grain and blur; from 300 s on testsrc2 and life only),
// 640x352 and 320x176 at 25 frames/s; x264 at -preset veryfast, medium and
// slow. A band is kept as the worst overshoot
// measured at its start, over every preset, film and bitrate, rounded up to
// the next 0.1 %: the worst falls with the length, so it is the worst of
// the whole band. From the longest film measured on, that film's worst, at
// least 0.1 %. The figures are in README.md. x264's are set by veryfast on
// testsrc2 at 0.04 bits a pixel; medium and slow stay within 2.0 % at 30 s
// and 1.4 % at 60 s.
constexpr std::array kX264 = {
    MarginBand{10, 81000},   // +8.04 %
    MarginBand{30, 57000},   // +5.68 %
    MarginBand{60, 45000},   // +4.45 %
    MarginBand{300, 11000},  // +1.09 %
    MarginBand{1200, 2000},  // +0.19 %
};

constexpr std::array kX265 = {
    MarginBand{30, 15000},  // +1.45 %
    MarginBand{60, 12000},  // +1.12 %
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

std::optional<PartsPerMillion> VideoOvershoot(const VideoEncoderMargin& encoder,
                                              double length_seconds) {
  std::optional<PartsPerMillion> overshoot;
  for (const MarginBand& band : encoder.bands) {
    if (length_seconds >= band.from_seconds) {
      overshoot = band.overshoot;
    }
  }
  return overshoot;
}

double ShortestMeasured(const VideoEncoderMargin& encoder) {
  return encoder.bands.empty() ? 0 : encoder.bands.front().from_seconds;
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
