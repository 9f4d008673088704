// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The command lines of the encode: ffmpeg's two passes, mkvmerge's mux and
// the cutting into one file a disc. Pure functions of what the film is to
// become.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tovrate::encode {

// One audio track of the file made, in the order of the file.
struct AudioJob {
  enum class Kind {
    kEncode,  // the source's audio track source_track, encoded
    kFile,    // the first audio stream of the file at path, as it is
  };
  Kind kind;
  int source_track = 0;           // kEncode: 0 for the source's first
  std::string encoder;            // kEncode: ffmpeg's name ("aac")
  std::int64_t bitrate_kbps = 0;  // kEncode: 0 for the encoder's own (PCM)
  std::string path;               // kFile
};

// The film to make, as the passes make it.
struct FilmJob {
  std::string ffmpeg = "ffmpeg";
  std::string source;
  // Only this much of the source, where a length was given.
  std::optional<double> length_seconds;
  std::string video_encoder;  // ffmpeg's name ("libx264")
  // Its -preset ("medium"), placed before the user's options; empty for
  // none.
  std::string preset;
  // Given by the user, placed after the video encoder.
  std::vector<std::string> encoder_options;
  // With no tracks: the source's audio tracks as they are (none, if it has
  // none).
  std::vector<AudioJob> audio;
  // Subtitle files, each muxed as it is into the container's subtitle
  // codec (ffmpeg's name; "copy" keeps it).
  std::vector<std::string> subtitles;
  std::string subtitle_codec = "copy";
  // ffmpeg's -passlogfile prefix; every statistics file starts with it
  // and "-".
  std::string pass_log_prefix;
};

// The codec ffmpeg stores subtitle files in for its container `format`
// ("copy" for Matroska, "mov_text" for MP4), or none where it takes none
// (AVI).
[[nodiscard]] std::optional<std::string> SubtitleCodecFor(const std::string& format);

// Whether the video encoder can run two passes in Debian's ffmpeg 5.1;
// libsvtav1's wrapper there writes no statistics.
[[nodiscard]] bool CanRunTwoPasses(const std::string& video_encoder);

// Refuses encoder options that the passes set themselves (-b:v, -pass,
// -passlogfile, -c:v and their other spellings, -f, -an, -map, -y):
// throws EEncoderOptionsError naming the first.
void CheckEncoderOptions(const std::vector<std::string>& options);

// The first pass: the video only, at `bitrate_kbps`, its statistics to
// the prefix, its output to /dev/null in the second pass's `format`:
// ffmpeg chooses how it keeps the frame rate by the muxer, and the
// second pass must see the first one's frames (x264 refuses an MP4 pass
// after one into ffmpeg's null muxer: "Incomplete MB-tree stats file").
[[nodiscard]] std::vector<std::string> FirstPassCommand(const FilmJob& job,
                                                        std::int64_t bitrate_kbps,
                                                        const std::string& format);

// The second pass at `bitrate_kbps` into `output` in ffmpeg's `format`
// ("avi", "matroska", "mp4"), with the audio and, with `with_subtitles`,
// the subtitles.
[[nodiscard]] std::vector<std::string> SecondPassCommand(const FilmJob& job,
                                                         std::int64_t bitrate_kbps,
                                                         const std::string& format,
                                                         const std::string& output,
                                                         bool with_subtitles);

// mkvmerge's mux of ffmpeg's Matroska `input` and the subtitle files into
// `output`; with cut times, one file a part (output holds "%d", counted
// from 1, and no other "%": mkvmerge reads the whole path as its pattern
// and knows no "%%"), each starting at the first key frame at or after its
// time.
[[nodiscard]] std::vector<std::string> MkvmergeCommand(const std::string& mkvmerge,
                                                       const std::string& input,
                                                       const std::vector<std::string>& subtitles,
                                                       const std::vector<double>& cut_seconds,
                                                       const std::string& output);

// ffmpeg's cut of `input` into parts by stream copy (the segment muxer),
// into `pattern` (holding "%d", counted from 1) in `format`: each part
// starts at the first video key frame at or after its time, counted from
// the input's start (ffmpeg moves the timestamps there). The presentation
// times that an AVI does not store are made from its decoding times.
[[nodiscard]] std::vector<std::string> SegmentCommand(const std::string& ffmpeg,
                                                      const std::string& input,
                                                      const std::string& format,
                                                      const std::vector<double>& cut_seconds,
                                                      const std::string& pattern);

// The lines of ffprobe that list a file's streams and its start time,
// and, in the file's order, its packets, with the presentation times an
// AVI does not store made as the cut makes them.
[[nodiscard]] std::vector<std::string> StreamListCommand(const std::string& ffprobe,
                                                         const std::string& input);
[[nodiscard]] std::vector<std::string> PacketListCommand(const std::string& ffprobe,
                                                         const std::string& input);

// A time for a command line: seconds with six decimals and ".".
[[nodiscard]] std::string SecondsText(double seconds);

}  // namespace tovrate::encode
