// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// tovrate-calc: the bitrate calculation for encode scripts. It runs the
// window's own calculation through an in-memory window; by default it reads
// its inputs strictly and says by its exit status whether the result can be
// used, and with --window-rules it reads them as the window does.
#include <string>
#include <vector>

#include "base/decimal_separator.h"
#include "cli/console.h"
#include "cli/encode_run.h"
#include "cli/help_text.h"
#include "cli/json_report.h"
#include "cli/options.h"
#include "cli/outcome.h"
#include "cli/plan_report.h"
#include "cli/plan_run.h"
#include "cli/report_text.h"
#include "cli/run.h"

namespace {

using namespace tovrate::cli;

// Writes `text` to stderr; false when that failed.
bool WriteDiagnostics(const std::string& text) {
  try {
    Write(Stream::kErr, text);
  } catch (const ConsoleError&) {
    return false;
  }
  return true;
}

// Writes the diagnostics, then what goes to stdout, and gives the exit
// status. The event boundary of the program. The two streams are
// independent: a stderr that is closed or full costs the diagnostics only,
// and the report and the status stay what they are; a stdout that fails
// becomes an error message and the console error's status.
int Finish(const std::string& diagnostics, const std::string& out, const char* what,
           ExitStatus status) {
  WriteDiagnostics(diagnostics);
  try {
    Write(Stream::kOut, out);
  } catch (const ConsoleError& error) {
    WriteDiagnostics(std::string("error: cannot write ") + what + ": " + error.what() + "\n");
    return ExitStatusOf(FailureKind::kConsole);
  }
  return status;
}

int Report(const Outcome& outcome, const Options& options) {
  std::string out;
  if (options.plan.Planning() || options.plan.Checking()) {
    out = options.json ? PlanJson(outcome, options.plan.Checking(), options.plan.Encoding())
                       : PlanText(outcome, options.bitrate_only);
  } else {
    out = options.json ? JsonReport(outcome) : ReportText(outcome, options.bitrate_only);
  }
  return Finish(DiagnosticsText(outcome), out, "the report", ExitStatusOf(outcome));
}

Outcome Run(const Options& options) {
  if (options.plan.Checking()) {
    return Check(options);
  }
  if (options.plan.Encoding()) {
    return Encode(options);
  }
  if (options.plan.Planning()) {
    return Plan(options);
  }
  return Calculate(options);
}

int Main(int argc, char** argv) {
  KeepRunningOnBrokenPipes();
  Options options;
  try {
    options = ParseOptions(ProgramArguments(argc, argv));
  } catch (const UsageError& error) {
    // The options are not read: the error goes out as the report's would.
    options.json = error.Json();
    return Report(UsageOutcome(error), options);
  }
  if (options.help) {
    return Finish("", HelpText(), "the help", kUsable);
  }
  if (options.version) {
    return Finish("", VersionText(), "the version", kUsable);
  }
  if (options.decimal_separator) {
    tovrate::SetDecimalSeparator(*options.decimal_separator);
  } else {
    tovrate::UseLocaleDecimalSeparator();
  }
  return Report(Run(options), options);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Main(argc, argv);
  } catch (const ConsoleError& error) {
    // The command line could not be read.
    return Finish(std::string("error: ") + error.what() + "\n", "", "the error",
                  ExitStatusOf(FailureKind::kConsole));
  }
}
