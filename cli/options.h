// The command line of tovrate-calc.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/calc_inputs.h"
#include "base/errors.h"
#include "calc/calc_window.h"
#include "calc/duration_field.h"
#include "cli/plan_options.h"

namespace tovrate::cli {

struct Options {
  // The three duration field texts the calculation reads. By default they
  // hold the checked length as "0", "0" and its whole seconds; under
  // --window-rules they hold the H:M:S parts as given.
  std::string hours_text = DurationValueText(kStartInputs.hours);
  std::string minutes_text = DurationValueText(kStartInputs.minutes);
  std::string seconds_text = DurationValueText(kStartInputs.seconds);
  std::string size_text{kStartInputs.target_size_text};
  TAudioMode mode = TAudioMode::amBitrate;
  std::string audio_bitrate_text{kStartInputs.audio_bitrate_text};
  std::string audio_size_text;
  std::optional<std::string> audio_file;
  std::optional<char32_t> decimal_separator;
  bool window_rules = false;
  bool bitrate_only = false;
  bool json = false;
  bool help = false;
  bool version = false;
  // The plan and the check; every --audio-* option is a track there.
  PlanOptions plan;
};

// A command line that cannot be run; what() says why. Json() tells whether
// the command line asked for JSON output, so that the error can be given
// in the form the caller reads.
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
// positional argument (other than the files after --check), an argument
// that is not valid UTF-8, a second audio source outside a plan, a --length
// the mode refuses, an unusable --decimal-separator, or plan and check
// options that CheckPlanArguments refuses.
Options ParseOptions(const std::vector<std::string>& arguments);

}  // namespace tovrate::cli
