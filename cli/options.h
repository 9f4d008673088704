// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The command line of tovrate-calc.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/calc_inputs.h"
#include "base/errors.h"
#include "cli/plan_options.h"

namespace tovrate::cli {

struct Options {
  // The calculation's inputs as the options give them. --length fills the
  // three duration texts: by default with the checked length as "0", "0"
  // and its whole seconds; under --window-rules with the H:M:S parts as
  // given.
  CalcInputs inputs;
  // The file whose size is the audio size.
  std::optional<std::string> audio_file;
  std::optional<char32_t> decimal_separator;
  bool window_rules = false;
  bool bitrate_only = false;
  bool json = false;
  bool help = false;
  bool version = false;
  // The plan and the check: their own options, and every --audio-* option
  // as one track.
  PlanOptions plan;
};

// A command line that cannot be run; what() says why in one line, after the
// option or the argument it comes from ("--size: 'abc' is not a number").
// Json() tells whether the command line asked for JSON output, so that the
// error can be given in the form the caller reads.
class UsageError : public Exception {
 public:
  explicit UsageError(const std::string& message, bool json = false)
      : Exception(message), json_(json) {}
  bool Json() const { return json_; }

 private:
  bool json_;
};

// Parses the arguments after the program name: short options, "--name
// VALUE", "--name=VALUE" and "--" to end the options. A pure function apart
// from getopt_long's own state, which it resets on every call.
// Throws UsageError for an unknown option, a missing or unwanted value, a
// positional argument (other than the files after --check FILE), an
// argument that is not valid UTF-8, a second audio source outside a plan or
// check, a --length the mode refuses, an unusable --decimal-separator, or
// plan and check options that CheckPlanArguments refuses.
Options ParseOptions(const std::vector<std::string>& arguments);

// The option that gives `input` ("--size" for the target size).
std::string InputOptionName(CalcInput input);

}  // namespace tovrate::cli
