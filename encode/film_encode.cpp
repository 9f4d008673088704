// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "encode/film_encode.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "encode/disc_cuts.h"
#include "encode/encode_errors.h"
#include "encode/encoder_probe.h"
#include "encode/full_folder.h"
#include "encode/interrupt_watch.h"
#include "encode/output_file.h"
#include "encode/program_run.h"
#include "reader/film_reader.h"

namespace tovrate::encode {

namespace {

using namespace std::chrono_literals;

// The progress goes out at most this often.
constexpr auto kProgressInterval = 250ms;
// How often the cuts are made again before the parts are taken as cut.
constexpr int kCutRounds = 6;
// A cut time this much before its key frame: the segment muxer and
// mkvmerge cut at the first key frame at or after it.
constexpr double kBeforeKeyFrame = 0.0005;

using Files = std::vector<std::unique_ptr<OutputFile>>;

Files MakeFiles(const std::vector<std::string>& names) {
  Files files;
  for (const std::string& name : names) {
    files.push_back(std::make_unique<OutputFile>(name));
  }
  return files;
}

std::int64_t FileSize(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    throw EOutputError("cannot measure " + path + ": " + std::strerror(errno));
  }
  return status.st_size;
}

bool Exists(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0;
}

void RequireFree(const std::vector<std::string>& names, bool overwrite) {
  if (overwrite) {
    return;
  }
  for (const std::string& name : names) {
    if (Exists(name)) {
      throw EOutputError(name + ": exists already; give -y (--overwrite) to replace it");
    }
  }
}

// Files of the encode's own that no OutputFile holds; removed on the way
// out, also when they were never made.
class ScratchNames {
 public:
  ScratchNames() = default;
  ScratchNames(const ScratchNames&) = delete;
  ScratchNames& operator=(const ScratchNames&) = delete;
  ~ScratchNames() { Remove(); }
  void Add(const std::string& name) { names_.push_back(name); }
  void Remove() {
    for (const std::string& name : names_) {
      ::unlink(name.c_str());
    }
  }

 private:
  std::vector<std::string> names_;
};

// The name of cut number `number` of the names starting with `stem`.
std::string Numbered(const std::string& stem, int number) {
  return stem + std::to_string(number);
}

// Where the file's name starts in `path`.
std::string::size_type BaseNameStart(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

// `stem` and "%d" as ffmpeg's segment muxer takes it: a "%" of the name
// itself doubled.
std::string SegmentPattern(const std::string& stem) {
  std::string pattern;
  for (const char c : stem) {
    pattern += c == '%' ? "%%" : std::string(1, c);
  }
  return pattern + "%d";
}

class Encoder {
 public:
  Encoder(const EncodeRequest& request, EncodeEvents& events, EncoderProbe* probe)
      : request_(request),
        events_(events),
        probe_(probe),
        names_(OutputNames(request.output, request.discs)) {}

  EncodeResult Run();

 private:
  // Tells the step, and keeps what it writes.
  void Announce(const Step& step);
  // Runs `run`; a program that fails where the output's folder has no
  // room left is an EOutputError that says so, naming what it wrote.
  void Execute(const ProgramRun& run);
  void Finish(StartedProgram& program);
  [[nodiscard]] ProgramRun FfmpegRun(const std::vector<std::string>& argv, const Step& step);
  void RunFfmpeg(const std::vector<std::string>& argv, const Step& step);
  void RunQuiet(const std::vector<std::string>& argv, std::vector<int> also_good = {},
                std::vector<std::string>* output = nullptr);
  // Starts asking the other programs the encode needs whether they run;
  // FinishToolChecks waits for the answers.
  [[nodiscard]] std::vector<std::unique_ptr<StartedProgram>> StartToolChecks();
  void FinishToolChecks(std::vector<std::unique_ptr<StartedProgram>>& checks);
  std::int64_t VideoPayload(const std::string& path) const;
  std::vector<FilePacket> ListPackets(const std::string& path);
  void Split(const std::string& whole, Files& parts, const Step& step);
  void SplitOnce(const std::string& whole, const std::vector<double>& cuts, Files& parts);
  void Commit(Files& files) const;
  void AimTheLastPart(TryDecision& decision, std::int64_t asked_kbps) const;

  const EncodeRequest& request_;
  EncodeEvents& events_;
  EncoderProbe* probe_;  // started by the caller, or own_probe_
  std::unique_ptr<EncoderProbe> own_probe_;
  const std::vector<std::string> names_;
  InterruptWatch watch_;
  // The start time of the file being cut, which ffmpeg's cut times count
  // from.
  double start_seconds_ = 0;
  // What a part ending at a key frame leaves of its disc on average, as the
  // last cut measured it: half the bytes from one key frame to the next.
  std::int64_t cut_expected_left_bytes_ = 0;
  // The last cut's packets and the target it was cut to, corrections and
  // all, for the next try's bitrate.
  std::vector<FilePacket> cut_packets_;
  CutTarget cut_target_;
  // What the program running now writes, for the error of a full folder.
  std::string writing_;
};

void Encoder::Announce(const Step& step) {
  const std::string attempt = "try " + std::to_string(step.try_number) + "'s ";
  switch (step.kind) {
    case StepKind::kFirstPass:
      writing_ = "the first pass's statistics";
      break;
    case StepKind::kSecondPass:
      writing_ = attempt + "second pass";
      break;
    case StepKind::kMux:
      writing_ = attempt + "mux by mkvmerge";
      break;
    case StepKind::kSplit:
      writing_ = attempt + "parts";
      break;
  }
  events_.OnStep(step);
}

void Encoder::Execute(const ProgramRun& run) {
  watch_.ThrowIfCaught();
  StartedProgram program(run);
  Finish(program);
}

void Encoder::Finish(StartedProgram& program) {
  try {
    program.Finish(watch_);
  } catch (const EProgramError& error) {
    // Asked now, while the files that filled it are still there.
    const std::string folder = request_.output.substr(0, BaseNameStart(request_.output));
    if (!TellsOfFullDevice(error.what()) && !FolderIsFull(folder)) {
      throw;
    }
    const std::string shown = folder.empty()       ? std::string(".")
                              : folder.size() == 1 ? folder
                                                   : folder.substr(0, folder.size() - 1);
    throw EOutputError(request_.output + ": no space left in " + shown + " for " + writing_ + " (" +
                       error.what() + ")");
  }
}

ProgramRun Encoder::FfmpegRun(const std::vector<std::string>& argv, const Step& step) {
  ProgramRun run;
  run.argv = argv;
  run.progress_pipe = true;
  run.length_seconds = request_.length_seconds;
  run.on_progress = [this, step, last = std::chrono::steady_clock::now() - kProgressInterval](
                        const ProgressSnapshot& snapshot) mutable {
    const auto now = std::chrono::steady_clock::now();
    if (snapshot.ended || now - last >= kProgressInterval) {
      last = now;
      events_.OnProgress(step, snapshot);
    }
  };
  return run;
}

void Encoder::RunFfmpeg(const std::vector<std::string>& argv, const Step& step) {
  Execute(FfmpegRun(argv, step));
}

void Encoder::RunQuiet(const std::vector<std::string>& argv, std::vector<int> also_good,
                       std::vector<std::string>* output) {
  ProgramRun run;
  run.argv = argv;
  run.also_good = std::move(also_good);
  if (output != nullptr) {
    run.on_output = [output](std::string_view line) { output->emplace_back(line); };
  }
  Execute(run);
}

std::vector<std::unique_ptr<StartedProgram>> Encoder::StartToolChecks() {
  if (probe_ == nullptr) {
    own_probe_ = std::make_unique<EncoderProbe>(request_.film.ffmpeg);
    probe_ = own_probe_.get();
  }
  std::vector<std::unique_ptr<StartedProgram>> checks;
  const auto start = [&checks](std::vector<std::string> argv) {
    ProgramRun run;
    run.argv = std::move(argv);
    checks.push_back(std::make_unique<StartedProgram>(std::move(run)));
  };
  if (request_.mkvmerge) {
    start({request_.mkvmerge_program, "--version"});
  }
  if (request_.discs > 1) {
    start({request_.ffprobe, "-version"});
  }
  return checks;
}

void Encoder::FinishToolChecks(std::vector<std::unique_ptr<StartedProgram>>& checks) {
  probe_->Require(request_.encoders, watch_);
  for (const std::unique_ptr<StartedProgram>& check : checks) {
    Finish(*check);
  }
}

std::int64_t Encoder::VideoPayload(const std::string& path) const {
  // The packets are read where the index does not list them (ffmpeg's
  // Matroska); the file is the encode's own and was just written.
  const reader::FilmFacts facts = reader::ReadFilm(path, reader::FilmReading::kPackets);
  if (!facts.video_payload_bytes) {
    throw reader::EFilmError("cannot measure the video of the file made, " + path);
  }
  return *facts.video_payload_bytes;
}

std::vector<FilePacket> Encoder::ListPackets(const std::string& path) {
  std::vector<std::string> streams;
  RunQuiet(StreamListCommand(request_.ffprobe, path), {}, &streams);
  const std::optional<int> video = VideoStreamOf(streams);
  start_seconds_ = StartSecondsOf(streams);
  if (!video) {
    throw reader::EFilmError("the file made has no video stream to cut at: " + path);
  }
  std::vector<FilePacket> packets;
  ProgramRun run;
  run.argv = PacketListCommand(request_.ffprobe, path);
  run.on_output = [&](std::string_view line) {
    const double previous = packets.empty() ? 0 : packets.back().seconds;
    if (const auto packet = ParsePacketLine(line, *video, previous)) {
      packets.push_back(*packet);
    }
  };
  Execute(run);
  return packets;
}

void Encoder::SplitOnce(const std::string& whole, const std::vector<double>& cuts, Files& parts) {
  // The cutters write names of their own, which then become the parts'
  // temporary files; free of "%", which mkvmerge would read as its own.
  const std::string& first = parts.front()->TemporaryPath();
  const std::string folder = first.substr(0, BaseNameStart(first));
  std::string name = first.substr(folder.size()) + ".cut-";
  std::replace(name.begin(), name.end(), '%', '_');
  const std::string stem = folder + name;
  ScratchNames scratch;
  const int parts_count = static_cast<int>(parts.size());
  for (int number = 1; number <= parts_count + 1; ++number) {
    scratch.Add(Numbered(stem, number));
  }
  if (request_.mkvmerge) {
    // In the output's folder, whose path may hold a "%" too; the whole
    // film is there as well.
    ProgramRun run;
    run.argv = MkvmergeCommand(request_.mkvmerge_program, whole.substr(BaseNameStart(whole)), {},
                               cuts, name + "%d");
    run.also_good = {1};
    run.working_folder = folder;
    Execute(run);
  } else {
    ProgramRun run;
    run.argv =
        SegmentCommand(request_.film.ffmpeg, whole, request_.format, cuts, SegmentPattern(stem));
    run.progress_pipe = true;
    Execute(run);
  }
  if (Exists(Numbered(stem, parts_count + 1))) {
    throw ECutError("cutting the film made more than " + std::to_string(parts_count) + " parts");
  }
  for (int number = 1; number <= parts_count; ++number) {
    const std::string cut = Numbered(stem, number);
    if (::rename(cut.c_str(),
                 parts[static_cast<std::size_t>(number - 1)]->TemporaryPath().c_str()) != 0) {
      throw EOutputError("cannot move " + cut + ": " + std::strerror(errno));
    }
  }
}

void Encoder::Split(const std::string& whole, Files& parts, const Step& step) {
  Announce(Step{StepKind::kSplit, step.try_number, step.bitrate_kbps});
  const std::vector<FilePacket> packets = ListPackets(whole);
  std::int64_t payload = 0;
  for (const FilePacket& packet : packets) {
    payload += packet.bytes;
  }
  CutTarget target;
  target.parts = request_.discs;
  target.usable_bytes = request_.usable_bytes;
  target.overhead_per_packet =
      packets.empty() ? 0
                      : static_cast<double>(std::max<std::int64_t>(FileSize(whole) - payload, 0)) /
                            static_cast<double>(packets.size());
  const CutTarget uncorrected = target;
  const auto key_frames = std::count_if(packets.begin(), packets.end(),
                                        [](const FilePacket& packet) { return packet.video_key; });
  cut_expected_left_bytes_ = key_frames == 0 ? 0 : FileSize(whole) / key_frames / 2;
  target.corrections.assign(parts.size(), 0);

  // Cut, measure, and cut again with what each part measured beyond its
  // estimate, until the cuts stay where they are and every part but the
  // last fits.
  std::vector<std::size_t> previous;
  for (int round = 1;; ++round) {
    const std::vector<std::size_t> starts = ChooseCuts(packets, target);
    // ffmpeg's cut counts from the file's start, mkvmerge's on the
    // file's own timestamps.
    const double origin = request_.mkvmerge ? 0 : start_seconds_;
    std::vector<double> cuts;
    for (const std::size_t start : starts) {
      cuts.push_back(packets[start].seconds - origin - kBeforeKeyFrame);
    }
    SplitOnce(whole, cuts, parts);
    const std::vector<PartEstimate> estimates = EstimateParts(packets, starts);
    bool over = false;
    for (std::size_t part = 0; part < parts.size(); ++part) {
      const std::int64_t size = FileSize(parts[part]->TemporaryPath());
      over = over || (part + 1 < parts.size() && size > request_.usable_bytes);
      target.corrections[part] = size - estimates[part].EstimatedBytes(uncorrected, part);
    }
    if ((!over && starts == previous) || round == kCutRounds) {
      cut_packets_ = packets;
      cut_target_ = target;
      return;
    }
    previous = starts;
  }
}

void Encoder::Commit(Files& files) const {
  // A signal while the last file was measured still stops the encode.
  watch_.ThrowIfCaught();
  std::size_t done = 0;
  try {
    for (; done < files.size(); ++done) {
      files[done]->Commit(request_.overwrite);
    }
  } catch (const EOutputError&) {
    // All parts or none.
    for (std::size_t i = 0; i < done; ++i) {
      ::unlink(files[i]->Output().c_str());
    }
    throw;
  }
}

// Of several parts the last takes what the cuts leave, and the parts before
// it end at the same key frames in the next try unless they outgrow their
// discs: the next bitrate is the one at which the last part fills its disc
// less 0.1 % as this try's packets, grown or shrunk and cut again, tell.
// Over, it goes down; fitting, it goes up, or the encode stops.
void Encoder::AimTheLastPart(TryDecision& decision, std::int64_t asked_kbps) const {
  const std::int64_t aim = request_.usable_bytes - request_.usable_bytes / 1000;
  std::int64_t next =
      BitrateForTheLastPart(cut_packets_, cut_target_, asked_kbps, decision.next_bitrate_kbps, aim);
  if (!decision.fits) {
    next = std::min(next, asked_kbps - 1);
  } else if (next <= asked_kbps) {
    decision = TryDecision{TryStep::kStop, true, false, 0, StopReason::kNoBetter};
    return;
  }
  decision.next_bitrate_kbps = std::max<std::int64_t>(next, 1);
}

// Moves the files of `from` to the temporary names of `to`, made when
// there are none yet.
void MoveTake(Files& from, Files& to, const std::vector<std::string>& names) {
  if (to.empty()) {
    to = MakeFiles(names);
  }
  for (std::size_t i = 0; i < from.size(); ++i) {
    if (::rename(from[i]->TemporaryPath().c_str(), to[i]->TemporaryPath().c_str()) != 0) {
      throw EOutputError("cannot move " + from[i]->TemporaryPath() + ": " + std::strerror(errno));
    }
  }
}

EncodeResult Encoder::Run() {
  RequireFree(names_, request_.overwrite);
  std::vector<std::unique_ptr<StartedProgram>> checks = StartToolChecks();

  // The whole film before it is cut, and the statistics' prefix.
  OutputFile work(request_.output);
  std::optional<OutputFile> for_mkvmerge;
  if (request_.mkvmerge) {
    for_mkvmerge.emplace(request_.output);
  }
  Files current = MakeFiles(names_);
  Files kept;  // the best try that fits, while a later one is tried

  FilmJob film = request_.film;
  film.pass_log_prefix = work.PassLogPrefix();
  {
    // ffmpeg's start-up, loading its libraries, goes on while the other
    // programs answer; a missing encoder still ends the encode before
    // the first pass has got far (the pass is killed, its files removed).
    const Step step{StepKind::kFirstPass, 0, request_.bitrate_kbps};
    watch_.ThrowIfCaught();
    StartedProgram first_pass(
        FfmpegRun(FirstPassCommand(film, request_.bitrate_kbps,
                                   request_.mkvmerge ? "matroska" : request_.format),
                  step));
    FinishToolChecks(checks);
    Announce(step);
    Finish(first_pass);
  }

  const TryTarget target{request_.usable_bytes * request_.discs, request_.max_tries};
  const bool several = request_.discs > 1;
  EncodeResult result;
  std::int64_t bitrate = request_.first_try_kbps;
  // The try that fits with the most bytes, and whether its files were
  // moved to `kept` while a later one is tried.
  std::optional<std::size_t> best;
  std::int64_t best_size = 0;
  bool best_kept = false;
  for (int attempt = 1;; ++attempt) {
    const Step step{StepKind::kSecondPass, attempt, bitrate};
    Announce(step);
    // Where the whole film goes: the output's file itself, or the file
    // that is cut into parts.
    const std::string whole = several ? work.TemporaryPath() : current.front()->TemporaryPath();
    const std::string encoded = request_.mkvmerge ? for_mkvmerge->TemporaryPath() : whole;
    RunFfmpeg(SecondPassCommand(film, bitrate, request_.mkvmerge ? "matroska" : request_.format,
                                encoded, !request_.mkvmerge),
              step);
    if (request_.mkvmerge) {
      Announce(Step{StepKind::kMux, attempt, bitrate});
      RunQuiet(MkvmergeCommand(request_.mkvmerge_program, encoded, film.subtitles, {}, whole), {1});
    }
    TryResult made;
    made.try_number = attempt;
    made.bitrate_kbps = bitrate;
    made.video_payload_bytes = VideoPayload(whole);
    if (several) {
      Split(whole, current, step);
    }
    // Every part but the last counts as full: what it leaves is lost.
    PassMade pass{0, made.video_payload_bytes};
    for (std::size_t i = 0; i < current.size(); ++i) {
      const std::int64_t size = FileSize(current[i]->TemporaryPath());
      made.parts.push_back(PartResult{names_[i], size, request_.usable_bytes});
      pass.parts_fit = pass.parts_fit && made.parts.back().Fits();
      if (i + 1 < current.size()) {
        pass.size_bytes += std::max(size, request_.usable_bytes);
        pass.cuts_left_bytes += std::max<std::int64_t>(request_.usable_bytes - size, 0);
        pass.cuts_expected_left_bytes += cut_expected_left_bytes_;
      } else {
        pass.size_bytes += size;
      }
    }
    made.decision = DecideAfterTry(target, bitrate, attempt, pass);
    if (several && made.decision.step == TryStep::kRetry) {
      AimTheLastPart(made.decision, bitrate);
    }
    result.tries.push_back(made);
    events_.OnTry(made);

    // The most bytes on the discs, whatever the cuts left.
    const std::int64_t on_discs = pass.size_bytes - pass.cuts_left_bytes;
    const bool better = made.decision.fits && (!best || on_discs > best_size);
    if (better) {
      best = result.tries.size() - 1;
      best_size = on_discs;
      best_kept = false;
    }
    switch (made.decision.step) {
      case TryStep::kKeep:
        Commit(current);
        result.kept = result.tries.size() - 1;
        return result;
      case TryStep::kStop:
        // The largest try that fits, if one did.
        if (best) {
          Commit(best_kept ? kept : current);
          result.kept = best;
        }
        return result;
      case TryStep::kRetry:
        if (better) {
          MoveTake(current, kept, names_);
          best_kept = true;
        }
        bitrate = made.decision.next_bitrate_kbps;
        break;
    }
  }
}

}  // namespace

std::int64_t TryResult::OverBytes() const {
  std::int64_t over = 0;
  for (const PartResult& part : parts) {
    over += std::max<std::int64_t>(part.size_bytes - part.usable_bytes, 0);
  }
  return over;
}

std::string PartName(const std::string& output, int number) {
  const std::string::size_type slash = output.rfind('/');
  const std::string::size_type name = slash == std::string::npos ? 0 : slash + 1;
  std::string::size_type dot = output.rfind('.');
  if (dot == std::string::npos || dot <= name) {
    dot = output.size();  // no extension: the number goes at the end
  }
  return output.substr(0, dot) + "-" + std::to_string(number) + output.substr(dot);
}

std::vector<std::string> OutputNames(const std::string& output, int discs) {
  if (discs <= 1) {
    return {output};
  }
  std::vector<std::string> names;
  for (int number = 1; number <= discs; ++number) {
    names.push_back(PartName(output, number));
  }
  return names;
}

EncodeResult EncodeFilm(const EncodeRequest& request, EncodeEvents& events, EncoderProbe* probe) {
  return Encoder(request, events, probe).Run();
}

}  // namespace tovrate::encode
