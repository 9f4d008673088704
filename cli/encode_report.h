// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// What --encode tells while it runs: on a terminal one line of progress
// kept up to date on stderr, elsewhere one line a step; with --json one
// JSON object a line on stdout for each event.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "encode/film_encode.h"

namespace tovrate::cli {

class EncodePrinter : public encode::EncodeEvents {
 public:
  enum class Form {
    kJson,      // events on stdout
    kTerminal,  // steps and a progress line on stderr, a terminal
    kLines,     // steps on stderr
  };
  explicit EncodePrinter(Form form) : form_(form) {}

  void OnStep(const encode::Step& step) override;
  void OnProgress(const encode::Step& step, const encode::ProgressSnapshot& snapshot) override;
  void OnTry(const encode::TryResult& result) override;
  // The end: the "done" event, or the progress line taken away.
  void Done(const encode::EncodeResult& result);
  // Takes the progress line away (after an interruption or an error).
  void EndProgress();

 private:
  // A line that stays, on stderr; the progress line is taken away first.
  void Line(const std::string& text);
  void Event(const nlohmann::ordered_json& event);

  Form form_;
  bool progress_shown_ = false;
};

// The text of one step, "try 2: pass 2 at 955 kbit/s".
[[nodiscard]] std::string StepText(const encode::Step& step);
// The progress line of a step, "try 1, pass 2: 45.2 %, 3.10x, 0:52 left".
[[nodiscard]] std::string ProgressText(const encode::Step& step,
                                       const encode::ProgressSnapshot& snapshot);

}  // namespace tovrate::cli
