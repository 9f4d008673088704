// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A program run as a child process, its output read line by line through
// pipes: the encoder, which writes its messages to stderr and its progress
// to stdout or to a pipe of its own.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrate::encode {

// The child's output streams. kProgress is the extra pipe, the child's
// file descriptor 3 (ffmpeg's "-progress pipe:3").
enum class Stream { kStdout, kStderr, kProgress };

// Called with each line the child writes, without its line end.
using LineHandler = std::function<void(Stream stream, std::string_view line)>;

struct ChildOptions {
  // The program and its arguments, passed as they are (no shell). A program
  // without "/" is looked for on this process's PATH.
  std::vector<std::string> argv;
  // The child's whole environment, "NAME=value" each; none: this process's.
  std::optional<std::vector<std::string>> environment;
  // Whether the child gets the extra pipe as its descriptor 3.
  bool progress_pipe = false;
  // The folder the child starts in; "": this process's. A program found
  // on PATH is looked for from this process's folder all the same.
  std::string working_folder{};
};

// How a child ended: exactly one of the two is set.
struct ExitStatus {
  std::optional<int> exit_code;  // it exited with this status
  std::optional<int> signal;     // this signal ended it
  bool Succeeded() const { return exit_code == 0; }
};

// A running child and the reading ends of its pipes. Its stdin is
// /dev/null; no other descriptor of this process reaches it, and it starts
// with no signal blocked and every signal's default handling.
class ChildProcess {
 public:
  // Starts the program of `options`. Throws EProgramError when there is no
  // program, when it is not found on PATH, or when it cannot be started
  // (not executable, no such file); the message names it.
  explicit ChildProcess(const ChildOptions& options);
  // A child that was not waited for is killed (SIGKILL) and waited for.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }

  // Waits up to `timeout` for output on any pipe and hands every complete
  // line that arrived to `on_line`; a pipe at its end gives its last,
  // unfinished line too. A line end is "\n", "\r\n" or a lone "\r" (the
  // encoder's status lines); a line longer than 64 KiB comes in pieces.
  // Gives false once every pipe is at its end, else true, also when a
  // signal cut the wait short. The wait ends early, too, when `wake` (a
  // descriptor, -1 for none) becomes readable: a signal's self-pipe.
  // Throws EProgramError when poll or read fail.
  [[nodiscard]] bool ReadFor(std::chrono::milliseconds timeout, const LineHandler& on_line,
                             int wake = -1);

  // Asks the child to stop (SIGTERM) and, when it has not ended after
  // `grace`, kills it (SIGKILL). Meanwhile its output goes on being read,
  // to `on_line` when one is given, so that a full pipe cannot hold it up.
  // Does not wait for it: Wait() still does.
  void Terminate(std::chrono::milliseconds grace, const LineHandler& on_line = {});

  // Reads what is left of the output (to `on_line` when one is given) until
  // every pipe is at its end, then waits for the child's end. A second call
  // gives the same status. A program that passes its pipes on to children
  // of its own is waited for until they close them too.
  ExitStatus Wait(const LineHandler& on_line = {});

 private:
  struct Pipe;  // a reading end and its unfinished line

  // Reads what `pipe` has, handing complete lines to `on_line`; at its end,
  // the unfinished line too, and closes it.
  void Drain(Pipe& pipe, const LineHandler& on_line);
  // Waits up to `timeout_ms` (-1: no limit) for output on the open pipes
  // or for `also` to become readable (-1: nothing else) and drains the
  // pipes that have output. Gives whether a pipe is still open.
  bool Poll(int timeout_ms, int also, const LineHandler& on_line);
  // Whether the child has ended, without waiting for it.
  bool HasEnded() const;

  std::string program_;  // as the errors name it
  pid_t pid_ = -1;
  int pidfd_ = -1;  // -1 where the kernel has no process descriptors
  std::vector<Pipe> pipes_;
  std::optional<ExitStatus> status_;
};

}  // namespace tovrate::encode
