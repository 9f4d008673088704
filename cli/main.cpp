// tovrate-calc: the bitrate calculation for encode scripts. It runs the
// window's own calculation through an in-memory window; by default it reads
// its inputs strictly and says by its exit status whether the result can be
// used, and with --window-rules it reads them as the window does.
#include <string>
#include <vector>

#include "base/decimal_separator.h"
#include "cli/console.h"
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

// Writes the diagnostics, then what goes to stdout, and gives the exit
// status. The event boundary of the program: an output that fails becomes
// an error message and status 1.
int Finish(const std::string& diagnostics, const std::string& out, const char* what, int status) {
  try {
    Write(Stream::kErr, diagnostics);
    Write(Stream::kOut, out);
  } catch (const ConsoleError& error) {
    try {
      Write(Stream::kErr, std::string("error: cannot write ") + what + ": " + error.what() + "\n");
    } catch (const ConsoleError&) {
      // stderr is gone as well: the exit status is all that is left to say.
    }
    return kFailed;
  }
  return status;
}

int Report(const Outcome& outcome, const Options& options) {
  std::string out;
  if (options.plan.Planning() || options.plan.Checking()) {
    out = options.json ? PlanJson(outcome, options.plan.Checking())
                       : PlanText(outcome, options.bitrate_only);
  } else {
    out = options.json ? JsonReport(outcome) : ReportText(outcome, options.bitrate_only);
  }
  return Finish(DiagnosticsText(outcome), out, "the report", outcome.status);
}

Outcome Run(const Options& options) {
  if (options.plan.Checking()) {
    return Check(options);
  }
  if (options.plan.Planning()) {
    return Plan(options);
  }
  return Calculate(options);
}

int Main(int argc, char** argv) {
  Options options;
  try {
    options = ParseOptions(ProgramArguments(argc, argv));
  } catch (const UsageError& error) {
    const Outcome outcome = UsageOutcome(error);
    if (error.Json()) {
      options.json = true;
      return Report(outcome, options);
    }
    return Finish(DiagnosticsText(outcome) + UsageHint(), "", "the report", outcome.status);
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
    return Finish(std::string("error: ") + error.what() + "\n", "", "the error", kFailed);
  }
}
