// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "encode/ffmpeg_command.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "encode/encode_errors.h"

namespace tovrate::encode {

namespace {

// x265 takes its passes through its own parameters, not ffmpeg's -pass.
constexpr std::string_view kX265 = "libx265";
constexpr std::string_view kX265Parameters = "-x265-params";

// The options the passes set, in every spelling ffmpeg takes.
constexpr std::string_view kSetByTheEncode[] = {
    "-b:v",   "-b", "-vb", "-pass", "-passlogfile", "-c:v", "-codec:v", "-vcodec",   "-c",
    "-codec", "-f", "-an", "-map",  "-y",           "-n",   "-i",       "-progress",
};

// The start of every ffmpeg run: no questions, only errors on stderr, the
// progress on descriptor 3.
std::vector<std::string> Start(const std::string& ffmpeg) {
  return {ffmpeg,  "-nostdin",  "-hide_banner", "-nostats", "-loglevel",
          "error", "-progress", "pipe:3",       "-y"};
}

void Append(std::vector<std::string>& to, std::initializer_list<std::string> items) {
  to.insert(to.end(), items);
}

// ffmpeg reads the "k" as a thousand: 1500 becomes "1500k", 1500000 bits a second.
std::string Kbps(std::int64_t kbps) {
  return std::to_string(kbps) + "k";
}

// The video encoder, the user's options and the pass's: `pass` 1 or 2.
void AppendVideo(std::vector<std::string>& command, const FilmJob& job, std::int64_t kbps,
                 int pass) {
  // An explicit -map turns off ffmpeg's own choice of streams, so the output holds only what is
  // mapped. Both passes come through here, which keeps their encoder settings alike.
  Append(command, {"-map", "0:v:0", "-c:v", job.video_encoder});
  if (!job.preset.empty()) {
    Append(command, {"-preset", job.preset});
  }
  const bool x265 = job.video_encoder == kX265;
  std::string x265_parameters;
  for (std::size_t i = 0; i < job.encoder_options.size(); ++i) {
    // The user's x265 parameters join the pass's: ffmpeg keeps only the
    // last -x265-params.
    if (x265 && job.encoder_options[i] == kX265Parameters && i + 1 < job.encoder_options.size()) {
      // The option's value is taken along with it by the extra step of `i`; the bound checked
      // above keeps that step in range. "-x265-params aq-mode=3" leaves ":aq-mode=3" here and
      // nothing in the command yet.
      x265_parameters += ":" + job.encoder_options[++i];
      continue;
    }
    command.push_back(job.encoder_options[i]);
  }
  Append(command, {"-b:v", Kbps(kbps)});
  if (x265) {
    // x265 writes its own messages to stderr: errors only, as ffmpeg's.
    Append(command, {std::string(kX265Parameters), "pass=" + std::to_string(pass) +
                                                       ":stats=" + job.pass_log_prefix +
                                                       "-0.log:log-level=error" + x265_parameters});
  } else {
    Append(command, {"-pass", std::to_string(pass), "-passlogfile", job.pass_log_prefix});
  }
}

void AppendLength(std::vector<std::string>& command, const FilmJob& job) {
  // This must come after the last "-i": ffmpeg applies an option to the next file named, so before
  // an input -t would limit that input instead of the output. Both passes need the same length to
  // see the same frames.
  if (job.length_seconds) {
    Append(command, {"-t", SecondsText(*job.length_seconds)});
  }
}

std::string Joined(const std::vector<double>& seconds) {
  std::string text;
  for (const double value : seconds) {
    text += (text.empty() ? "" : ",") + SecondsText(value);
  }
  return text;
}

}  // namespace

std::optional<std::string> SubtitleCodecFor(const std::string& format) {
  // Any other format gives none, not only AVI.
  if (format == "matroska") {
    return "copy";
  }
  if (format == "mp4") {
    return "mov_text";
  }
  return std::nullopt;
}

bool CanRunTwoPasses(const std::string& video_encoder) {
  // Only this one name is refused; a name unknown here passes.
  return video_encoder != "libsvtav1";
}

void CheckEncoderOptions(const std::vector<std::string>& options) {
  for (const std::string& option : options) {
    // Every word is compared, options and their values alike, and only as a whole.
    if (std::find(std::begin(kSetByTheEncode), std::end(kSetByTheEncode), option) !=
        std::end(kSetByTheEncode)) {
      throw EEncoderOptionsError("'" + option + "' is set by the encode itself");
    }
  }
}

std::vector<std::string> FirstPassCommand(const FilmJob& job, std::int64_t bitrate_kbps,
                                          const std::string& format) {
  std::vector<std::string> command = Start(job.ffmpeg);
  Append(command, {"-i", job.source});
  AppendLength(command, job);
  AppendVideo(command, job, bitrate_kbps, 1);
  // The "-y" from Start lets ffmpeg write to /dev/null, which already exists, without stopping
  // over it.
  Append(command, {"-an", "-sn", "-dn", "-f", format, "/dev/null"});
  return command;
}

std::vector<std::string> SecondPassCommand(const FilmJob& job, std::int64_t bitrate_kbps,
                                           const std::string& format, const std::string& output,
                                           bool with_subtitles) {
  std::vector<std::string> command = Start(job.ffmpeg);
  Append(command, {"-i", job.source});
  // Input 0 is the source; then come the audio files, then the subtitles. The maps below count
  // `input` up in that same order, so the loops must stay in step. With an encoded track, an audio
  // file and one subtitle file, the maps are 0:a:N, 1:a:0 and 2:s.
  int input = 1;
  for (const AudioJob& audio : job.audio) {
    if (audio.kind == AudioJob::Kind::kFile) {
      Append(command, {"-i", audio.path});
    }
  }
  if (with_subtitles) {
    for (const std::string& subtitle : job.subtitles) {
      Append(command, {"-i", subtitle});
    }
  }
  AppendLength(command, job);
  AppendVideo(command, job, bitrate_kbps, 2);

  if (job.audio.empty()) {
    // The "?" makes the map optional: without it ffmpeg would fail on a source with no audio.
    Append(command, {"-map", "0:a?", "-c:a", "copy"});
  }
  bool experimental = false;
  for (std::size_t track = 0; track < job.audio.size(); ++track) {
    const AudioJob& audio = job.audio[track];
    // The number counts the output's audio tracks, not the inputs: the second track's codec is set
    // by "-c:a:1", whichever file it comes from.
    const std::string out = ":" + std::to_string(track);
    if (audio.kind == AudioJob::Kind::kFile) {
      // Only a file track moves `input` on; an encoded track reads from input 0 and takes up no
      // input of its own.
      Append(command, {"-map", std::to_string(input++) + ":a:0", "-c:a" + out, "copy"});
      continue;
    }
    Append(command,
           {"-map", "0:a:" + std::to_string(audio.source_track), "-c:a" + out, audio.encoder});
    if (audio.bitrate_kbps > 0) {
      Append(command, {"-b:a" + out, Kbps(audio.bitrate_kbps)});
    }
    // FFmpeg's DTS encoder is experimental.
    experimental = experimental || audio.encoder == "dca";
  }
  if (experimental) {
    // Once is enough, as the option holds for the whole output.
    Append(command, {"-strict", "-2"});
  }
  if (with_subtitles) {
    // This runs under the same condition as the loop that added the subtitle inputs; otherwise the
    // maps would name inputs that are not there.
    for (std::size_t i = 0; i < job.subtitles.size(); ++i) {
      Append(command, {"-map", std::to_string(input++) + ":s"});
    }
    if (!job.subtitles.empty()) {
      Append(command, {"-c:s", job.subtitle_codec});
    }
  }
  // The source's chapters would be a stream of their own in MP4, which the
  // plan has no bytes for.
  Append(command, {"-map_chapters", "-1", "-f", format, output});
  return command;
}

std::vector<std::string> MkvmergeCommand(const std::string& mkvmerge, const std::string& input,
                                         const std::vector<std::string>& subtitles,
                                         const std::vector<double>& cut_seconds,
                                         const std::string& output) {
  std::vector<std::string> command{mkvmerge, "--quiet"};
  if (!cut_seconds.empty()) {
    // mkvmerge's timestamps: seconds with an "s".
    std::string times;
    for (const double seconds : cut_seconds) {
      // Times of 1800 and 3600.5 become "timestamps:1800.000000s,3600.500000s", and two times make
      // three parts.
      times += (times.empty() ? "" : ",") + SecondsText(seconds) + "s";
    }
    Append(command, {"--split", "timestamps:" + times});
  }
  Append(command, {"-o", output, input});
  // The subtitle files follow the film as further inputs of the same mux, so a split cuts them
  // along with it.
  command.insert(command.end(), subtitles.begin(), subtitles.end());
  return command;
}

std::vector<std::string> SegmentCommand(const std::string& ffmpeg, const std::string& input,
                                        const std::string& format,
                                        const std::vector<double>& cut_seconds,
                                        const std::string& pattern) {
  std::vector<std::string> command = Start(ffmpeg);
  // +genpts: an AVI's packets have no presentation times to cut at.
  Append(command, {"-fflags", "+genpts", "-i", input, "-map", "0", "-c", "copy", "-f", "segment",
                   "-segment_format", format, "-segment_times", Joined(cut_seconds),
                   "-segment_start_number", "1", "-reset_timestamps", "1", pattern});
  return command;
}

std::vector<std::string> StreamListCommand(const std::string& ffprobe, const std::string& input) {
  // "p=0" leaves out the section's name, so that a line is nothing but "key=value" fields, as
  // VideoStreamOf reads them.
  return {ffprobe, "-v",          "error", "-show_entries", "stream=index,codec_type",
          "-of",   "compact=p=0", input};
}

std::vector<std::string> PacketListCommand(const std::string& ffprobe, const std::string& input) {
  // These are the fields ParsePacketLine looks for; without stream_index or size it would take no
  // line for a packet.
  return {ffprobe,
          "-v",
          "error",
          "-show_entries",
          "packet=stream_index,pts_time,dts_time,size,flags",
          "-of",
          "compact=p=0",
          input};
}

std::string SecondsText(double seconds) {
  char text[64];
  // to_chars ignores the locale, so the decimal sign cannot become a comma, which would split a
  // time in two in the lists of cuts. A time below zero becomes "0.000000", and 1.5 becomes
  // "1.500000".
  const auto result =
      std::to_chars(text, text + sizeof text, std::max(seconds, 0.0), std::chars_format::fixed, 6);
  return std::string(text, result.ptr);
}

}  // namespace tovrate::encode
