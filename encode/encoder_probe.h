// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Which encoders ffmpeg has ("ffmpeg -hide_banner -encoders"), asked early
// so that ffmpeg starts while other work goes on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "encode/interrupt_watch.h"
#include "encode/program_run.h"

namespace tovrate::encode {

class EncoderProbe {
 public:
  // Starts the question. Throws EProgramError when `ffmpeg` cannot be
  // started ("ffmpeg: not found on PATH").
  explicit EncoderProbe(const std::string& ffmpeg);
  EncoderProbe(const EncoderProbe&) = delete;
  EncoderProbe& operator=(const EncoderProbe&) = delete;

  // Waits for the answer and throws EProgramError naming the first of
  // `needed` (ffmpeg's names) that ffmpeg does not have, or why it gave no
  // answer; EInterrupted on a signal. Once only.
  void Require(const std::vector<std::string>& needed, const InterruptWatch& watch);

 private:
  std::string ffmpeg_;
  std::vector<std::string> lines_;  // of its stdout
  StartedProgram program_;
};

// The encoders in the lines of "ffmpeg -encoders": a table after a line
// of dashes, " V....D name  description".
[[nodiscard]] std::vector<std::string> EncodersListed(const std::vector<std::string>& lines);

}  // namespace tovrate::encode
