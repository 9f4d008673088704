// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/encode_run.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <string>

#include "cli/encode_report.h"
#include "cli/plan_run.h"
#include "cli/strict_number.h"
#include "encode/encode_errors.h"
#include "encode/encoder_probe.h"
#include "encode/film_encode.h"
#include "encode/shell_words.h"
#include "encode/source_check.h"
#include "plan/audio_codec.h"
#include "plan/film_plan.h"
#include "plan/video_encoder.h"

namespace tovrate::cli {

namespace {

// Scales the first second pass's bitrate, so that tests can make a first
// try that is over; no use beyond them.
constexpr const char* kFirstBitrateFactor = "TOVRATE_TEST_FIRST_BITRATE_FACTOR";

// The source that is not encoded: its video is smaller already.
class ERefusedSource : public Exception {
 public:
  using Exception::Exception;
  // The refusal counts as a film error: FailureKindOf turns kFilm into the kind "film", whose row
  // in the table of kinds has status 1, so it does not read as a usage error.
  ErrorKind Kind() const override { return ErrorKind::kFilm; }
};

// ffprobe beside the ffmpeg given, or on PATH as ffmpeg is.
std::string FfprobeBeside(const std::string& ffmpeg) {
  // The folder is kept with its slash: "/opt/av/bin/ffmpeg" gives "/opt/av/bin/ffprobe". A bare
  // "ffmpeg" has no slash and gives a bare "ffprobe", which is left to PATH.
  const std::string::size_type slash = ffmpeg.rfind('/');
  return slash == std::string::npos ? "ffprobe" : ffmpeg.substr(0, slash + 1) + "ffprobe";
}

// An unset or empty variable leaves the planned bitrate as it is. Otherwise the product is rounded
// down: 955 kbit/s at a factor of 1.5 is 1432.5 and gives 1432.
std::int64_t FirstTryKbps(std::int64_t planned) {
  const char* text = std::getenv(kFirstBitrateFactor);
  if (text == nullptr || *text == '\0') {
    return planned;
  }
  char* end = nullptr;
  const double factor = std::strtod(text, &end);
  // The whole text must be the number, so "1.5x" is refused, and so is a text without a number,
  // where the end stays at its start. Written as !(factor > 0) the test refuses NaN too, for which
  // factor <= 0 would be false.
  if (*end != '\0' || !(factor > 0) || !std::isfinite(factor)) {
    throw UsageError(std::string(kFirstBitrateFactor) + ": '" + text + "' is no factor");
  }
  // At least 1, since a small factor can round down to nothing: 1 kbit/s at 0.25 would give 0.
  return std::max<std::int64_t>(
      1, static_cast<std::int64_t>(std::floor(static_cast<double>(planned) * factor)));
}

// Splits the text into words and has them checked; what the splitting or the check refuses comes
// out as a usage error with the option's name before it.
std::vector<std::string> EncoderOptions(const std::string& text) {
  try {
    std::vector<std::string> words = encode::SplitShellWords(text);
    // The words are looked at after the split, so a quoted "-preset" is found as well. Only the
    // exact name or the name with a stream specifier counts: an option that merely begins with the
    // same letters passes on to CheckEncoderOptions.
    for (const std::string& word : words) {
      // -preset, or -preset:v and other streams': the margin is --preset's.
      if (word == "-preset" || word.starts_with("-preset:")) {
        throw UsageError("--encoder-options: '" + word +
                         "' is set by --preset, whose margin the plan keeps");
      }
    }
    encode::CheckEncoderOptions(words);
    return words;
  } catch (const encode::EEncoderOptionsError& error) {
    // The encode's own error knows nothing of the command line, so it is thrown anew as a
    // UsageError that names the option.
    throw UsageError("--encoder-options: " + std::string(error.what()));
  }
}

// The audio tracks of the file to make, in the command line's order: the
// bitrates encode the source's tracks one by one, the files go in as they
// are. None given: the source's own, copied.
std::vector<encode::AudioJob> AudioJobs(const Options& options, const reader::FilmFacts& source,
                                        std::vector<std::string>& encoders) {
  const PlanOptions& plan = options.plan;
  std::vector<encode::AudioJob> jobs;
  // Counts the encoded tracks only; a file takes no source track. For -b 128, -f a.ac3, -b 96 the
  // jobs are source track 0, the file, source track 1.
  int next_source_track = 0;
  // The name must be one the table has, since the result is used below without a test.
  const auto codec = plan::FindAudioCodec(plan.audio_codec);
  for (const AudioTrackOption& track : plan.audio) {
    encode::AudioJob job{};
    if (track.kind == AudioTrackOption::Kind::kFile) {
      job.kind = encode::AudioJob::Kind::kFile;
      job.path = track.value;
      jobs.push_back(job);
      continue;
    }
    job.kind = encode::AudioJob::Kind::kEncode;
    job.source_track = next_source_track++;
    job.encoder = std::string(codec->ffmpeg_encoder);
    const long double kbps = StrictNumber(track.value, CalcInput::kAudioBitrate);
    // PCM has no bitrate to choose, so its job carries 0. For the other codecs the number is
    // rounded to the nearest whole kbit/s: 127.6 gives 128.
    job.bitrate_kbps = codec->name == "pcm" ? 0 : static_cast<std::int64_t>(std::llround(kbps));
    jobs.push_back(job);
  }
  // Tested after the loop, when the count is complete, so that the message can name it: three
  // bitrates for a source with two tracks are refused as 3 against 2.
  if (next_source_track > static_cast<int>(source.audio.size())) {
    throw UsageError("--audio-bitrate: " + std::to_string(next_source_track) +
                     " tracks to encode from the source, which has " +
                     std::to_string(source.audio.size()));
  }
  // The encoder is listed once, however many tracks use it, and not at all when nothing is
  // encoded: files and copied tracks need none.
  if (next_source_track > 0) {
    encoders.emplace_back(codec->ffmpeg_encoder);
  }
  return jobs;
}

// The video's bytes of the plan before its margin for the encoders'
// overshoot: the encode measures what it makes and corrects it instead.
std::int64_t VideoBudget(const SourcePlan& planned) {
  // Adds back what the plan had kept: 4,000,000 video bytes and a margin of 100,000 give
  // 4,100,000. RequestOf derives the bitrate from this sum and Encode weighs the source's video
  // against it, so both must go on using the same one.
  return planned.plan.plan.video_bytes + planned.plan.plan.MarginBytes();
}

// Gathers the options and the plan into one request and throws UsageError for what cannot be
// encoded, all before EncodeFilm is called. Along the way it fills request.encoders with the video
// encoder, then the audio encoder and the subtitle encoder where they are needed.
encode::EncodeRequest RequestOf(const Options& options, const SourcePlan& planned) {
  const PlanOptions& plan = options.plan;
  const EncodeOptions& encode = *plan.encode;
  encode::EncodeRequest request;
  encode::FilmJob& film = request.film;
  film.ffmpeg = encode.ffmpeg;
  film.source = *plan.source;
  // The film's own length is set only for a --length given on the command line;
  // request.length_seconds below always has the plan's.
  if (plan.length_given) {
    film.length_seconds = planned.plan.length_seconds;
  }
  film.video_encoder = std::string(plan::FindVideoEncoder(plan.video_encoder)->ffmpeg_encoder);
  if (!encode::CanRunTwoPasses(film.video_encoder)) {
    throw UsageError("--video-codec: " + plan.video_encoder + ": Debian's ffmpeg 5.1 runs no two " +
                     "passes with " + film.video_encoder +
                     " (its wrapper keeps no first pass's statistics)");
  }
  film.preset = plan.preset;
  film.encoder_options = EncoderOptions(encode.encoder_options);
  request.encoders.push_back(film.video_encoder);
  film.audio = AudioJobs(options, *planned.source, request.encoders);
  request.format = std::string(plan.container->ffmpeg_format);
  if (!plan.extra_files.empty()) {
    // An empty result means that the format takes no subtitles. As every extra file goes in as a
    // subtitle track, the command line is then refused rather than the files dropped.
    const auto codec = encode::SubtitleCodecFor(request.format);
    if (!codec) {
      throw UsageError("--extra-file: " + std::string(plan.container->name) +
                       " takes no subtitle tracks; use mkv or mp4");
    }
    film.subtitles = plan.extra_files;
    film.subtitle_codec = *codec;
    // "copy" is no encoder, so it must not get into the list of those needed.
    if (*codec != "copy") {
      request.encoders.push_back(*codec);
    }
  }
  request.output = encode.output;
  request.mkvmerge = plan.muxer && plan.muxer->name == "mkvmerge";
  if (request.mkvmerge) {
    request.mkvmerge_program = std::string(plan.muxer->program);
  }
  request.ffprobe = FfprobeBeside(encode.ffmpeg);
  request.length_seconds = planned.plan.length_seconds;
  // The bitrate from the budget before the margin stays in bitrate_kbps; only first_try_kbps is
  // scaled by the test's factor, and without one the two are equal.
  request.bitrate_kbps =
      plan::EncoderBitrateKbps(VideoBudget(planned), planned.plan.length_seconds);
  request.first_try_kbps = FirstTryKbps(request.bitrate_kbps);
  request.usable_bytes = planned.per_disc_usable_bytes;
  request.discs = static_cast<int>(plan.discs);
  request.max_tries = encode.tries;
  request.overwrite = encode.overwrite;
  return request;
}

// --json goes before the terminal test, so events are written even when stderr is a terminal.
EncodePrinter::Form FormOf(const Options& options) {
  if (options.json) {
    return EncodePrinter::Form::kJson;
  }
  return ::isatty(STDERR_FILENO) == 1 ? EncodePrinter::Form::kTerminal
                                      : EncodePrinter::Form::kLines;
}

// The check of a try whose files were not kept: their sizes only.
CheckOutcome CheckOfTry(const encode::TryResult& made, std::int64_t total_usable) {
  CheckOutcome check;
  // The whole starts at 0 bytes and grows with each part: parts of 700 and 500 bytes make 1200,
  // held against the room of all discs together.
  check.whole = plan::FileStanding{0, total_usable};
  for (const encode::PartResult& part : made.parts) {
    check.files.push_back(CheckedFile{part.output,
                                      plan::FileStanding{part.size_bytes, part.usable_bytes},
                                      std::nullopt, std::nullopt});
    check.whole.size_bytes += part.size_bytes;
  }
  return check;
}

}  // namespace

// Plans first, then refuses what has no room or would grow, then encodes and checks. What goes
// wrong is either put into the outcome here or thrown on to Guarded.
Outcome Encode(const Options& options) {
  return Guarded([&](Outcome& outcome) {
    const PlanOptions& plan = options.plan;
    CheckStrictNumbers(options);
    // ffmpeg answers which encoders it has while the source is read.
    encode::EncoderProbe probe(plan.encode->ffmpeg);
    // The plan is stored before the test for room, so that an early return still leaves it in the
    // outcome to be reported.
    const SourcePlan planned = PlanWithSource(options, outcome);
    outcome.plan = planned.plan;
    if (!planned.plan.plan.HasRoom()) {
      return;  // the plan's own warning and status
    }
    if (!plan.encode->force_bitrate) {
      if (const auto refusal =
              encode::GrowthRefusal(*planned.source, planned.source_bytes, VideoBudget(planned))) {
        throw ERefusedSource("--source '" + *plan.source + "': " + *refusal);
      }
    }
    const encode::EncodeRequest request = RequestOf(options, planned);

    EncodePrinter printer(FormOf(options));
    encode::EncodeResult result;
    try {
      result = encode::EncodeFilm(request, printer, &probe);
    } catch (const encode::EInterrupted& interrupted) {
      // The progress line goes first, so that the error's text does not land on it.
      printer.EndProgress();
      outcome.error = Failure{
          interrupted.Signal() == SIGINT ? FailureKind::kInterrupted : FailureKind::kTerminated,
          interrupted.what()};
      return;
    } catch (const Exception&) {
      printer.EndProgress();
      throw;
    }
    printer.Done(result);

    EncodeSummary summary;
    summary.tries = static_cast<int>(result.tries.size());
    summary.files = encode::OutputNames(request.output, request.discs);
    const encode::TryResult& last = result.tries.back();
    if (result.kept) {
      // result.kept is an index into tries, not a try's number; the number shown comes from the
      // try itself.
      const encode::TryResult& kept = result.tries[*result.kept];
      summary.kept_try = kept.try_number;
      summary.bitrate_kbps = kept.bitrate_kbps;
      outcome.check = CheckPaths(summary.files, options);
      outcome.usable = outcome.check->AllFit();
    } else {
      summary.bitrate_kbps = last.bitrate_kbps;
      // usable_bytes is for one disc, so the total is that times the discs: 2 discs of 4,000,000
      // bytes allow 8,000,000.
      outcome.check = CheckOfTry(last, request.usable_bytes * request.discs);
      outcome.warnings.push_back({PlanWarningKind::kNoFit,
                                  "no try fits: the last, try " + std::to_string(last.try_number) +
                                      " at " + std::to_string(last.bitrate_kbps) +
                                      " kbit/s, was over by " + std::to_string(last.OverBytes()) +
                                      " bytes; nothing is kept under the output's name"});
      outcome.usable = false;
    }
    // Set last, so an interruption or an error leaves the outcome without a summary.
    outcome.encode = summary;
  });
}

}  // namespace tovrate::cli
