// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The Orca screen reader on a private X server, as a blind user runs it: a
// session bus of its own (the AT-SPI bus and registry start from it on
// demand), speech-dispatcher with an output that speaks to no device, and
// Orca's debug log, which holds what Orca speaks and where it sees the
// focus. The log goes to a pseudo-terminal, so that Orca writes it line by
// line instead of in blocks, and is read as it comes.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/xvfb_server.h"

namespace tovrate::testing {

class ScreenReader {
 public:
  // Prepares a home, the configuration and the bus in `folder` (which must
  // exist and outlive this object) for `server`'s display; Orca runs in the
  // locale that `locale` sets (environment entries), which gives it its
  // own language and its voice's.
  ScreenReader(const XvfbServer& server, std::string folder,
               std::vector<std::string> locale = {"LC_ALL=C.UTF-8"});
  ~ScreenReader();
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;

  // The programs that this needs and that are not installed, by name.
  static std::vector<std::string> MissingPrograms();

  // Starts the bus and Orca, and waits until Orca has spoken its greeting;
  // false, with Problem() saying why, when it did not come up.
  bool Start();
  const std::string& Problem() const { return problem_; }

  // What a program needs in its environment to be read by this Orca.
  std::vector<std::string> ProgramEnvironment() const;

  // Everything Orca has spoken so far, one entry an utterance, with each
  // run of white space (line breaks too) as one space.
  std::vector<std::string> Utterances() const;
  // Where Orca has seen the focus go, in order: "[push button | Старт]".
  std::vector<std::string> FocusChanges() const;
  // The last `count` utterances, one a line, for failure messages.
  std::string LastUtterances(std::size_t count) const;
  // The languages speech-dispatcher has spoken in, as Orca logs them before
  // an utterance ("en-us", "ru"), in order.
  std::vector<std::string> VoiceLanguages() const;

 private:
  std::string Log() const;
  void ReadLog();

  const XvfbServer& server_;
  std::string folder_;
  std::vector<std::string> locale_;
  std::string bus_address_;
  std::string problem_;
  pid_t bus_ = -1;
  pid_t orca_ = -1;
  int log_master_ = -1;
  int log_slave_ = -1;
  std::thread reader_;
  std::atomic<bool> stopping_{false};
  mutable std::mutex log_mutex_;
  std::string log_;
};

}  // namespace tovrate::testing
