// tovrate-calc: the bitrate calculation for encode scripts. It runs the
// same calculation as the window, through an in-memory window, so it
// reports exactly what the window would.
#include <iostream>
#include <string>
#include <vector>

#include "base/decimal_separator.h"
#include "base/errors.h"
#include "base/file_length.h"
#include "calc/audio_source.h"
#include "calc/calc_texts.h"
#include "calc/calculate_bitrate.h"
#include "calc/memory_calc_window.h"
#include "cli/options.h"

namespace {

using tovrate::cli::Options;

// A message box text on a terminal: each "\r" becomes a line break.
std::string TerminalText(std::string text) {
  for (char& c : text) {
    if (c == '\r') {
      c = '\n';
    }
  }
  return text;
}

void PrintReport(const tovrate::TMemoryCalcWindow& window, bool bitrate_only) {
  for (const std::string& line : window.report_lines) {
    if (!bitrate_only) {
      std::cout << line << '\n';
    } else if (line.starts_with(tovrate::kBitrateLabel)) {
      std::cout << line.substr(tovrate::kBitrateLabel.size()) << '\n';
    }
  }
}

int Calculate(const Options& options) {
  tovrate::TMemoryCalcWindow window;
  window.hours_text = options.hours_text;
  window.minutes_text = options.minutes_text;
  window.seconds_text = options.seconds_text;
  window.target_size_text = options.size_text;
  window.audio_mode = options.mode;
  window.audio_bitrate_text = options.audio_bitrate_text;
  window.audio_size_text = options.audio_size_text;
  window.on_warning = [](const std::string& text) {
    std::cerr << "warning: " << TerminalText(text) << '\n';
  };
  int status = 0;
  try {
    if (options.audio_file) {
      window.audio_size_text =
          tovrate::FileSizeText(tovrate::MeasureFileLength(*options.audio_file));
    }
    tovrate::CalculateBitrate(window);
  } catch (const tovrate::Exception& error) {
    std::cerr << "error: " << TerminalText(tovrate::ErrorBoxText(error.what())) << '\n';
    status = 1;
  }
  PrintReport(window, options.bitrate_only);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef TOVRATE_VERSION  // given by the main build, not by the Windows check's
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::cout << "tovrate-calc " TOVRATE_VERSION "\n";
    return 0;
  }
#endif
  Options options;
  try {
    options = tovrate::cli::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const tovrate::cli::UsageError& error) {
    std::cerr << "tovrate-calc: " << error.what() << "\n\n" << tovrate::cli::UsageText();
    return 2;
  }
  if (options.help) {
    std::cout << tovrate::cli::UsageText();
    return 0;
  }
  if (options.decimal_separator) {
    tovrate::SetDecimalSeparator(*options.decimal_separator);
  } else {
    tovrate::UseLocaleDecimalSeparator();
  }
  return Calculate(options);
}
