// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// One run of an outside program (ffmpeg, ffprobe, mkvmerge) to its end,
// watched for the signals that stop the encode.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "encode/ffmpeg_progress.h"
#include "encode/interrupt_watch.h"

namespace tovrate::encode {

struct ProgramRun {
  std::vector<std::string> argv;
  // Whether the program writes ffmpeg's -progress blocks to its
  // descriptor 3; each block goes to on_progress.
  bool progress_pipe = false;
  std::optional<double> length_seconds;  // for the progress's percent
  std::function<void(const ProgressSnapshot&)> on_progress;
  // Each line of its stdout, as it comes; none: dropped.
  std::function<void(std::string_view)> on_output;
  // Exit statuses that count as success besides 0 (mkvmerge's 1 is a
  // warning).
  std::vector<int> also_good;
  // Where it starts; "": this process's folder.
  std::string working_folder;
};

class ChildProcess;

// A program started now and run to its end later, so that other work goes
// on meanwhile (its output waits in the pipes: a few KiB only).
class StartedProgram {
 public:
  // Starts `run`. Throws EProgramError when it cannot be started (naming
  // it: "ffmpeg: not found on PATH").
  explicit StartedProgram(ProgramRun run);
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  // Reads its output to its end and waits for it. On a signal that `watch`
  // caught, the program is ended (SIGTERM, then SIGKILL) and waited for,
  // and EInterrupted thrown. Throws EProgramError when it fails: "NAME: "
  // and its last line on stderr, else its last "Error: " line on stdout
  // (mkvmerge's), else its exit status.
  // Once only.
  void Finish(const InterruptWatch& watch);

 private:
  ProgramRun run_;
  std::unique_ptr<ChildProcess> child_;
};

// Starts `run` and finishes it (StartedProgram), after looking at `watch`.
void RunProgram(const ProgramRun& run, const InterruptWatch& watch);

}  // namespace tovrate::encode
