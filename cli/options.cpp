#include "cli/options.h"

#include <string_view>

#include "base/utf8.h"

namespace tovrate::cli {

namespace {

// Splits "H:M:S" into the three field texts.
void ParseLength(const std::string& value, Options& options) {
  const std::size_t first = value.find(':');
  const std::size_t second = first == std::string::npos ? first : value.find(':', first + 1);
  if (second == std::string::npos || value.find(':', second + 1) != std::string::npos) {
    throw UsageError("--length takes H:M:S, for example 1:30:00");
  }
  options.hours_text = value.substr(0, first);
  options.minutes_text = value.substr(first + 1, second - first - 1);
  options.seconds_text = value.substr(second + 1);
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  bool audio_chosen = false;
  const auto choose_audio = [&](TAudioMode mode) {
    if (audio_chosen) {
      throw UsageError("give only one of --audio-bitrate, --audio-size and --audio-file");
    }
    audio_chosen = true;
    options.mode = mode;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!IsValidUtf8(argument)) {
      throw UsageError("argument " + std::to_string(i + 1) + " is not valid UTF-8");
    }
    std::string name = argument;
    std::optional<std::string> inline_value;
    if (const std::size_t equals = argument.find('=');
        argument.starts_with("--") && equals != std::string::npos) {
      name = argument.substr(0, equals);
      inline_value = argument.substr(equals + 1);
    }
    const auto flag = [&] {
      if (inline_value) {
        throw UsageError(name + " takes no value");
      }
    };
    const auto value = [&]() -> std::string {
      if (inline_value) {
        return *inline_value;
      }
      if (i + 1 >= arguments.size()) {
        throw UsageError(name + " needs a value");
      }
      if (!IsValidUtf8(arguments[i + 1])) {
        throw UsageError("argument " + std::to_string(i + 2) + " is not valid UTF-8");
      }
      return arguments[++i];
    };
    if (name == "--help" || name == "-h") {
      flag();
      options.help = true;
    } else if (name == "--bitrate-only") {
      flag();
      options.bitrate_only = true;
    } else if (name == "--length") {
      ParseLength(value(), options);
    } else if (name == "--size") {
      options.size_text = value();
    } else if (name == "--audio-bitrate") {
      choose_audio(TAudioMode::amBitrate);
      options.audio_bitrate_text = value();
    } else if (name == "--audio-size") {
      choose_audio(TAudioMode::amAudioSize);
      options.audio_size_text = value();
    } else if (name == "--audio-file") {
      choose_audio(TAudioMode::amAudioSize);
      options.audio_file = value();
    } else if (name == "--decimal-separator") {
      const std::string separator = value();
      const char32_t code = SingleCodePoint(separator);
      if (code == 0) {
        throw UsageError("--decimal-separator takes exactly one character");
      }
      options.decimal_separator = code;
    } else {
      throw UsageError("unknown argument '" + argument + "'");
    }
  }
  return options;
}

std::string UsageText() {
  return "Usage: tovrate-calc [options]\n"
         "Works out the video bitrate (kbit/s) that makes a film and its soundtrack\n"
         "fill the target size, and prints the report the Tovrate window shows.\n"
         "\n"
         "  --length H:M:S           film length as the hours, minutes and seconds\n"
         "                           fields hold it (default 1:30:00)\n"
         "  --size TEXT              target size in MB, as typed into the size box\n"
         "                           (default 700)\n"
         "  --audio-bitrate TEXT     soundtrack bitrate in kbit/s (the default mode,\n"
         "                           default 128)\n"
         "  --audio-size TEXT        soundtrack size in MB, as the audio-size field\n"
         "                           shows it (\"Нет файла\" for no file)\n"
         "  --audio-file PATH        soundtrack size measured from this file\n"
         "  --decimal-separator C    decimal separator (default: the locale's)\n"
         "  --bitrate-only           print only the bitrate\n"
         "  --help                   show this help\n"
         "\n"
         "Warnings go to stderr as \"warning: ...\", an error as \"error: ...\".\n"
         "Exit status: 0 when the calculation ran to its end, 1 after an error,\n"
         "2 for a usage error.\n";
}

}  // namespace tovrate::cli
