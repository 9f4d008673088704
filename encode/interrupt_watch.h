// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// SIGINT and SIGTERM while an encode runs. The handler does nothing but
// write the signal's number into a pipe (the self-pipe): the encode's
// waits watch its reading end, and the encode itself ends the encoder and
// removes its files.
#pragma once

#include <optional>

namespace tovrate::encode {

// Catches SIGINT and SIGTERM while it lives; one at a time in a process.
class InterruptWatch {
 public:
  // Installs the handlers. Throws EProgramError when the pipe cannot be
  // made or a handler cannot be installed, and when another watch lives.
  InterruptWatch();
  // Puts back the handlers that were there before.
  ~InterruptWatch();
  InterruptWatch(const InterruptWatch&) = delete;
  InterruptWatch& operator=(const InterruptWatch&) = delete;

  // Readable once a signal has come (and from then on).
  int Descriptor() const { return read_fd_; }
  // The first signal that came, if any.
  std::optional<int> Caught() const;
  // Throws EInterrupted when a signal has come.
  void ThrowIfCaught() const;

 private:
  int read_fd_ = -1;
  int write_fd_ = -1;
};

}  // namespace tovrate::encode
