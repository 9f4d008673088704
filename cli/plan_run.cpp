// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/plan_run.h"

#include <cmath>
#include <functional>
#include <string>

#include "base/calc_inputs.h"
#include "base/errors.h"
#include "base/file_length.h"
#include "base/regular_file.h"
#include "cli/kind_names.h"
#include "cli/plan_margin.h"
#include "cli/plan_names.h"
#include "cli/size_option.h"
#include "cli/strict_number.h"
#include "plan/audio_codec.h"
#include "reader/film_reader.h"

namespace tovrate::cli {

namespace {

// Works out a plan or a check from the parsed options and hands back an Outcome, with the
// toolkit's own errors recorded in it. Plan settles the length, the frame rate and the target in
// that order, then collects tracks and extra files in bytes and passes them to plan::PlanFilm.
// Check measures the files, compares them with the target and adds what their headers tell. Both
// run inside Guarded, and the helpers report trouble either by throwing or by adding a warning to
// the shared outcome.
constexpr long double kMebibyte = 1024.0L * 1024.0L;

// An error that names the option it comes from, of the kind of the error
// it wraps.
class OptionFailure : public Exception {
 public:
  // The wrapped text goes through ErrorBoxText here, so Guarded can use what() unchanged; the kind
  // is copied because the original error is gone by then.
  OptionFailure(const std::string& option, const Exception& error)
      : Exception(option + ": " + ErrorBoxText(error.what())), kind_(error.Kind()) {}
  ErrorKind Kind() const override { return kind_; }

 private:
  ErrorKind kind_;
};

// Runs `step`, naming `option` in any error it raises.
template <typename Step>
auto ForOption(const std::string& option, Step step) {
  // The two rethrowing handlers must stand before the one for Exception, their base class.
  // Otherwise an error that already names its option would get a second prefix, and a UsageError
  // would lose its type and end as kFailed instead of kUsage.
  try {
    return step();
  } catch (const OptionFailure&) {
    throw;
  } catch (const UsageError&) {
    throw;
  } catch (const Exception& error) {
    throw OptionFailure(option, error);
  }
}

// The bytes of a track of `text` (a bitrate over the film's length, or a
// size) as a whole number.
std::int64_t WholeBytes(long double bytes, const std::string& text, CalcInput input) {
  if (bytes > 9.0e18L) {
    throw UsageError(InputOptionName(input) + ": '" + text +
                     "' makes the track larger than 9e18 bytes");
  }
  return static_cast<std::int64_t>(std::ceil(bytes));
}

// The name of `path` as the option that gave it, for its errors.
std::string FileOption(const std::string& option, const std::string& path) {
  return option + " '" + path + "'";
}

// The size of a file that is read whole: a FIFO or a device would count as
// empty, or never end.
std::int64_t FileBytes(const std::string& option, const std::string& path) {
  return ForOption(FileOption(option, path), [&] {
    RequireRegularFile(path);
    return MeasureFileLength(path);
  });
}

// The target and what the discs' file systems keep back of it.
struct Target {
  std::int64_t bytes = 0;
  std::int64_t filesystem_bytes = 0;
  // What a single file of a check may take up; a plan does not read it.
  std::int64_t per_disc_usable = 0;
  std::string text;
};

Target TargetOf(const Options& options) {
  const PlanOptions& plan = options.plan;
  Target target;
  const std::string discs = plan.discs > 1 ? std::to_string(plan.discs) + " x " : "";
  if (plan.medium) {
    target.bytes = plan.medium->CapacityBytes() * plan.discs;
    target.filesystem_bytes = plan.medium->FilesystemBytes() * plan.discs;
    target.per_disc_usable = plan.medium->UsableBytes();
    target.text = discs + std::string(plan.medium->name);
    return target;
  }
  // One disc's size, as --media's is.
  const SizeInBytes size =
      ForOption("--size", [&] { return PlanSizeBytes(options.inputs.target_size_text); });
  if (__builtin_mul_overflow(size.bytes, plan.discs, &target.bytes)) {
    throw UsageError("--size: '" + options.inputs.target_size_text + "' on " +
                     std::to_string(plan.discs) + " discs is no size of files");
  }
  target.per_disc_usable = size.bytes;
  if (!size.text.empty() || plan.discs > 1) {
    target.text = discs + (size.text.empty() ? std::to_string(size.bytes) + " bytes" : size.text);
  }
  return target;
}

// --size with --discs meant all the discs together before; scripts that
// still mean that are told once.
void WarnOfSizePerDisc(const Options& options, const Target& target, Outcome& outcome) {
  if (!options.plan.size_given || options.plan.discs < 2) {
    return;
  }
  outcome.warnings.push_back(
      {PlanWarningKind::kSizePerDisc, "--size is now the size of each disc; " + target.text +
                                          " make " + std::to_string(target.bytes) +
                                          " bytes in all (before, --size was shared by the " +
                                          std::to_string(options.plan.discs) + " discs)"});
}

// The packets of a track from its file, or else from --audio-codec.
std::int64_t FilePackets(const std::string& path, double length, const Options& options,
                         Outcome& outcome) {
  try {
    const reader::FilmFacts facts = reader::ReadFilm(path, reader::FilmReading::kPackets);
    if (facts.audio.size() == 1) {
      return facts.audio.front().packets;
    }
    outcome.warnings.push_back({PlanWarningKind::kPacketsAssumed,
                                "--audio-file '" + path + "' holds " +
                                    std::to_string(facts.audio.size()) +
                                    " audio streams: its packets are assumed from --audio-codec"});
  } catch (const reader::EFilmError& error) {
    outcome.warnings.push_back(
        {PlanWarningKind::kPacketsAssumed, "--audio-file '" + path + "': " + error.what() +
                                               ": its packets are assumed from --audio-codec"});
  }
  return plan::AudioPacketCount(length, options.plan.samples_per_packet);
}

// The audio options as tracks; without any, the report's soundtrack, or
// the source's tracks.
std::vector<AudioTrackOption> GivenTracks(const Options& options,
                                          const std::optional<reader::FilmFacts>& source) {
  if (!options.plan.audio.empty()) {
    return options.plan.audio;
  }
  if (source) {
    return {};
  }
  // In the encoder's kbit/s.
  return {{AudioTrackOption::Kind::kBitrate, options.inputs.audio_bitrate_text}};
}

bool AnyAtABitrate(const std::vector<AudioTrackOption>& given) {
  for (const AudioTrackOption& track : given) {
    if (track.kind == AudioTrackOption::Kind::kBitrate) {
      return true;
    }
  }
  return false;
}

// The tracks of `given`, or the source's; those at a bitrate are still to
// be encoded and overshoot by `overshoot`.
std::vector<plan::AudioTrack> AudioTracks(const Options& options, double length,
                                          const std::optional<reader::FilmFacts>& source,
                                          const std::vector<AudioTrackOption>& given,
                                          plan::PartsPerMillion overshoot, Outcome& outcome) {
  std::vector<plan::AudioTrack> tracks;
  if (given.empty() && source) {
    for (const reader::AudioFacts& audio : source->audio) {
      tracks.push_back({audio.bytes, audio.packets});
    }
    return tracks;
  }
  const std::int64_t samples = options.plan.samples_per_packet;
  for (const AudioTrackOption& track : given) {
    switch (track.kind) {
      case AudioTrackOption::Kind::kBitrate: {
        const long double kbps = StrictNumber(track.value, CalcInput::kAudioBitrate);
        tracks.push_back(
            {WholeBytes(kbps * 1000 / 8 * length, track.value, CalcInput::kAudioBitrate),
             plan::AudioPacketCount(length, samples), overshoot});
        break;
      }
      case AudioTrackOption::Kind::kSize: {
        const long double mebibytes = StrictNumber(track.value, CalcInput::kAudioSize);
        tracks.push_back({WholeBytes(mebibytes * kMebibyte, track.value, CalcInput::kAudioSize),
                          plan::AudioPacketCount(length, samples)});
        break;
      }
      case AudioTrackOption::Kind::kFile:
        tracks.push_back({FileBytes("--audio-file", track.value),
                          FilePackets(track.value, length, options, outcome)});
        break;
    }
  }
  return tracks;
}

// "avi", "mkv (mkvmerge)" where more than one muxer writes the container,
// or "the largest of avi, mkv, mp4".
std::string ContainerText(const PlanOptions& plan) {
  if (!plan.container) {
    return "the largest of " + Names(plan::Containers());
  }
  std::string text(plan.container->name);
  if (plan.container->Writers().size() > 1 && plan.muxer) {
    text += " (" + std::string(plan.muxer->name) + ")";
  }
  return text;
}

// What the container adds as its muxer writes it, or nothing for the
// largest overhead of all without a container.
std::optional<plan::Overhead> OverheadOf(const PlanOptions& plan) {
  if (plan.container && plan.muxer) {
    return plan.container->OverheadBy(plan.muxer->name);
  }
  return std::nullopt;
}

// A film without a video stream, which --check cannot take as a film.
class ENoVideo : public Exception {
 public:
  using Exception::Exception;
  ErrorKind Kind() const override { return ErrorKind::kFilm; }
};

}  // namespace

Outcome Guarded(const std::function<void(Outcome&)>& work) {
  Outcome outcome;
  try {
    work(outcome);
  } catch (const UsageError& error) {
    outcome.error = Failure{FailureKind::kUsage, error.what()};
  } catch (const OptionFailure& error) {
    outcome.error = Failure{FailureKindOf(error.Kind()), error.what()};
  } catch (const Exception& error) {
    outcome.error = Failure{FailureKindOf(error.Kind()), ErrorBoxText(error.what())};
  }
  return outcome;
}

SourcePlan PlanWithSource(const Options& options, Outcome& outcome) {
  const PlanOptions& plan = options.plan;
  SourcePlan planned;
  std::optional<reader::FilmFacts>& source = planned.source;
  if (plan.source) {
    source = ForOption(FileOption("--source", *plan.source), [&] {
      RequireRegularFile(*plan.source);
      planned.source_bytes = MeasureFileLength(*plan.source);
      return reader::ReadFilm(*plan.source, reader::FilmReading::kPackets);
    });
  }
  double length = 0;
  if (plan.length_given) {
    length = static_cast<double>(std::stoll(options.inputs.seconds_text));
  } else if (!source) {
    length = static_cast<double>(kStartInputs.hours) * 3600 + kStartInputs.minutes * 60 +
             kStartInputs.seconds;
  } else if (source->length_seconds > 0) {
    length = source->length_seconds;
  } else {
    throw UsageError("--source '" + *plan.source + "' tells no length: give --length");
  }
  std::optional<plan::FrameRate> rate = plan.frame_rate;
  if (!rate && source && source->frame_rate) {
    rate = plan::FrameRate{source->frame_rate->frames, source->frame_rate->seconds};
  }
  if (!rate) {
    throw UsageError("--source '" + *plan.source + "' tells no frame rate: give --fps");
  }

  const Target target = TargetOf(options);
  WarnOfSizePerDisc(options, target, outcome);
  plan::PlanInputs inputs;
  inputs.target_bytes = target.bytes;
  inputs.filesystem_bytes = target.filesystem_bytes;
  inputs.files = plan.discs;
  inputs.length_seconds = length;
  inputs.frame_rate = *rate;
  const std::vector<AudioTrackOption> given = GivenTracks(options, source);
  const PlanMargin margin = MarginOf(plan, length, AnyAtABitrate(given));
  outcome.warnings.insert(outcome.warnings.end(), margin.warnings.begin(), margin.warnings.end());
  inputs.audio = AudioTracks(options, length, source, given, margin.audio.value_or(0), outcome);
  inputs.video_overshoot = margin.video;
  inputs.extra_files = static_cast<std::int64_t>(plan.extra_files.size());
  for (const std::string& path : plan.extra_files) {
    inputs.extra_bytes += FileBytes("--extra-file", path);
  }
  inputs.overhead = OverheadOf(plan);
  // --encode makes the AVI itself, without a stream copy's empty chunks.
  inputs.copied_into_avi = !plan.Encoding();

  PlanOutcome result;
  result.length_seconds = length;
  result.frame_rate = *rate;
  result.target = target.text;
  result.container = ContainerText(plan);
  result.margin = margin.text;
  result.plan = plan::PlanFilm(inputs);
  if (!result.plan.HasRoom()) {
    outcome.warnings.push_back(
        {PlanWarningKind::kNoRoom,
         "the audio, the extra files and the container's overhead leave no room for "
         "video in the target"});
    outcome.usable = false;
  }
  planned.plan = result;
  planned.per_disc_usable_bytes = target.per_disc_usable;
  return planned;
}

Outcome Plan(const Options& options) {
  return Guarded([&](Outcome& outcome) {
    CheckStrictNumbers(options);
    outcome.plan = PlanWithSource(options, outcome).plan;
  });
}

CheckOutcome CheckPaths(const std::vector<std::string>& paths, const Options& options) {
  const Target target = TargetOf(options);
  std::vector<std::int64_t> sizes;
  for (const std::string& path : paths) {
    sizes.push_back(FileBytes("--check", path));
  }
  const plan::CheckResult result =
      plan::CheckFiles(sizes, target.per_disc_usable, target.bytes - target.filesystem_bytes);

  CheckOutcome check;
  check.whole = result.whole;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    CheckedFile file{paths[i], result.files[i], std::nullopt, std::nullopt};
    const std::string option = FileOption("--check", file.path);
    const std::optional<reader::FilmFacts> facts =
        ForOption(option, [&]() -> std::optional<reader::FilmFacts> {
          try {
            return reader::ReadFilm(file.path, reader::FilmReading::kHeaders);
          } catch (const reader::ENoFilmReader&) {
            // Its size is all there is to check.
            return std::nullopt;
          }
        });
    // What is cut short or damaged the film reader refuses itself.
    if (facts && !facts->has_video) {
      throw ENoVideo(option + ": has no video stream");
    }
    if (facts && facts->payload_bytes) {
      file.overhead_bytes = file.standing.size_bytes - *facts->payload_bytes;
    }
    if (facts && facts->video_payload_bytes && *facts->video_payload_bytes > 0 &&
        facts->length_seconds > 0) {
      // The bitrate asked of the encoder where the stream tells it, else
      // the video's own average.
      const long double made_at = facts->encoder_bitrate_kbps
                                      ? static_cast<long double>(*facts->encoder_bitrate_kbps)
                                      : static_cast<long double>(*facts->video_payload_bytes) * 8 /
                                            1000 / facts->length_seconds;
      file.corrected_bitrate_kbps = plan::CorrectedBitrateKbps(made_at, *facts->video_payload_bytes,
                                                               file.standing.LeftBytes());
    }
    check.files.push_back(file);
  }
  return check;
}

Outcome Check(const Options& options) {
  return Guarded([&](Outcome& outcome) {
    CheckStrictNumbers(options);
    const PlanOptions& plan = options.plan;
    if (static_cast<std::int64_t>(plan.check_files.size()) != plan.discs) {
      throw UsageError("--check: " + std::to_string(plan.check_files.size()) + " file(s) for " +
                       std::to_string(plan.discs) + " disc(s); give one file a disc");
    }
    WarnOfSizePerDisc(options, TargetOf(options), outcome);
    outcome.check = CheckPaths(plan.check_files, options);
    if (!outcome.check->AllFit()) {
      outcome.usable = false;
    }
  });
}

}  // namespace tovrate::cli
