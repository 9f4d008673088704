// The command line of tovrate-calc.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/calc_inputs.h"
#include "calc/calc_window.h"
#include "calc/duration_field.h"

namespace tovrate::cli {

struct Options {
  std::string hours_text = DurationValueText(kStartInputs.hours);
  std::string minutes_text = DurationValueText(kStartInputs.minutes);
  std::string seconds_text = DurationValueText(kStartInputs.seconds);
  std::string size_text{kStartInputs.target_size_text};
  TAudioMode mode = TAudioMode::amBitrate;
  std::string audio_bitrate_text{kStartInputs.audio_bitrate_text};
  std::string audio_size_text;
  std::optional<std::string> audio_file;
  std::optional<char32_t> decimal_separator;
  bool bitrate_only = false;
  bool help = false;
};

// A command line that cannot be run; what() says why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses the arguments after the program name. Accepts "--name VALUE" and
// "--name=VALUE". Throws UsageError for an unknown option, a missing value,
// a malformed --length, a second audio source, a separator that is not one
// character, or an argument that is not valid UTF-8.
Options ParseOptions(const std::vector<std::string>& arguments);

// The usage text, ending in a line break.
std::string UsageText();

}  // namespace tovrate::cli
