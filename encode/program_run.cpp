// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "encode/program_run.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "encode/child_process.h"
#include "encode/encode_errors.h"

namespace tovrate::encode {

namespace {

using namespace std::chrono_literals;

// How long an ended encoder has to finish before it is killed.
constexpr auto kEndGrace = 3s;
// How often the wait looks at the signal watch even without output; the
// self-pipe wakes it at once anyway.
constexpr auto kWatchSlice = 1s;

// The name errors give the program: its file name without the folder.
std::string ProgramName(const std::string& program) {
  const std::string::size_type slash = program.rfind('/');
  return slash == std::string::npos ? program : program.substr(slash + 1);
}

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// mkvmerge writes its errors to stdout, as "Error: " and the text.
constexpr std::string_view kStdoutErrorStart = "Error: ";

}  // namespace

StartedProgram::StartedProgram(ProgramRun run) : run_(std::move(run)) {
  ChildOptions options;
  options.argv = run_.argv;
  options.progress_pipe = run_.progress_pipe;
  options.working_folder = run_.working_folder;
  child_ = std::make_unique<ChildProcess>(options);
}

StartedProgram::~StartedProgram() = default;

void RunProgram(const ProgramRun& run, const InterruptWatch& watch) {
  watch.ThrowIfCaught();
  StartedProgram(run).Finish(watch);
}

void StartedProgram::Finish(const InterruptWatch& watch) {
  const ProgramRun& run = run_;
  ChildProcess& child = *child_;
  const std::string name = ProgramName(run.argv.empty() ? "" : run.argv.front());
  FfmpegProgress progress(run.length_seconds);
  std::string last_error;
  std::string last_stdout_error;
  const LineHandler on_line = [&](Stream stream, std::string_view line) {
    switch (stream) {
      case Stream::kStderr:
        if (!IsBlankLine(line)) {
          last_error = line;
        }
        break;
      case Stream::kStdout:
        if (line.substr(0, kStdoutErrorStart.size()) == kStdoutErrorStart) {
          last_stdout_error = line.substr(kStdoutErrorStart.size());
        }
        if (run.on_output) {
          run.on_output(line);
        }
        break;
      case Stream::kProgress:
        if (const auto snapshot = progress.Feed(line); snapshot && run.on_progress) {
          run.on_progress(*snapshot);
        }
        break;
    }
  };
  while (child.ReadFor(kWatchSlice, on_line, watch.Descriptor())) {
    if (const auto signal = watch.Caught()) {
      child.Terminate(kEndGrace);
      child.Wait();
      throw EInterrupted(*signal);
    }
  }
  const ExitStatus status = child.Wait(on_line);
  watch.ThrowIfCaught();
  if (status.Succeeded() ||
      (status.exit_code && std::find(run.also_good.begin(), run.also_good.end(),
                                     *status.exit_code) != run.also_good.end())) {
    return;
  }
  if (status.signal) {
    throw EProgramError(name + ": ended by signal " + std::to_string(*status.signal));
  }
  if (!last_error.empty()) {
    throw EProgramError(name + ": " + last_error);
  }
  if (!last_stdout_error.empty()) {
    throw EProgramError(name + ": " + last_stdout_error);
  }
  throw EProgramError(name + ": failed with exit status " + std::to_string(*status.exit_code));
}

}  // namespace tovrate::encode
