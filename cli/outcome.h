// What one run of tovrate-calc came to, before it is written out as text or
// as JSON.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/calc_window.h"

namespace tovrate::cli {

enum ExitStatus : int {
  kUsable = 0,     // a complete report that can be used
  kFailed = 1,     // a calculation or file error, or the output failed
  kUsage = 2,      // the command line cannot be run
  kNotUsable = 3,  // a complete report that ends with the oversize warning
};

struct Warning {
  TWarningKind kind;
  std::string text;  // its lines joined by "\n"
};

struct Failure {
  // "usage", "conversion", "file", "overflow", "zero-divide" or
  // "invalid-operation".
  std::string kind;
  // The message as it follows "error: ", with the option it comes from in
  // front where there is one ("--size: 'abc' is not a valid floating point
  // value.").
  std::string message;
};

struct Outcome {
  // The report lines written, in order; fewer than six after an error.
  std::vector<std::string> report_lines;
  std::vector<Warning> warnings;
  std::optional<Failure> error;
  ExitStatus status = kUsable;
};

}  // namespace tovrate::cli
