#include "cli/options.h"

#include <getopt.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "base/utf8.h"
#include "cli/length_option.h"
#include "cli/separator_option.h"

namespace tovrate::cli {

namespace {

// getopt_long values of the options that have no short form.
enum : int {
  kDecimalSeparator = 256,
  kJson,
  kWindowRules,
  kContainer,
  kMuxer,
  kMedia,
  kDiscs,
  kFps,
  kAudioCodec,
  kExtraFile,
  kSource,
  kCheck,
};

constexpr std::array<option, 21> kLongOptions = {{
    {"length", required_argument, nullptr, 'l'},
    {"size", required_argument, nullptr, 's'},
    {"audio-bitrate", required_argument, nullptr, 'b'},
    {"audio-size", required_argument, nullptr, 'a'},
    {"audio-file", required_argument, nullptr, 'f'},
    {"decimal-separator", required_argument, nullptr, kDecimalSeparator},
    {"bitrate-only", no_argument, nullptr, 'B'},
    {"json", no_argument, nullptr, kJson},
    {"window-rules", no_argument, nullptr, kWindowRules},
    {"container", required_argument, nullptr, kContainer},
    {"muxer", required_argument, nullptr, kMuxer},
    {"media", required_argument, nullptr, kMedia},
    {"discs", required_argument, nullptr, kDiscs},
    {"fps", required_argument, nullptr, kFps},
    {"audio-codec", required_argument, nullptr, kAudioCodec},
    {"extra-file", required_argument, nullptr, kExtraFile},
    {"source", required_argument, nullptr, kSource},
    {"check", required_argument, nullptr, kCheck},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
}};

// "+": stop at the first argument that is no option; ":": report a missing
// value as ':' instead of printing a message.
constexpr const char* kShortOptions = "+:l:s:b:a:f:BhV";

// The long name of the option with getopt value `value`, as "--name".
std::string OptionName(int value) {
  std::string name = "-";
  for (const option& entry : kLongOptions) {
    if (entry.name != nullptr && entry.val == value) {
      return name + "-" + entry.name;
    }
  }
  name += static_cast<char>(value);
  return name;
}

// What the loop gathers before the values are checked together.
struct Gathered {
  Options options;
  std::optional<std::string> length;
  std::optional<std::string> separator;
  std::optional<std::string> audio_option;
  PlanArguments plan;
  // Arguments that are no options: the files to check after --check FILE.
  std::vector<std::string> positional;
  // The errors in the order they were found. A second audio source is one
  // only outside a plan or check, an argument that is no option only
  // without --check; either may come later on the command line.
  enum class Unless { kNever, kPlanOrCheck, kCheck };
  std::vector<std::pair<std::string, Unless>> errors;

  void Fail(const std::string& message, Unless unless = Unless::kNever) {
    errors.emplace_back(message, unless);
  }
  void Positional(const std::string& argument) {
    positional.push_back(argument);
    Fail("unexpected argument '" + argument + "'", Unless::kCheck);
  }
  void ChooseAudio(int value, TAudioMode mode, AudioTrackOption::Kind kind, const char* argument) {
    const std::string name = OptionName(value);
    if (audio_option && *audio_option != name) {
      Fail("give only one of --audio-bitrate, --audio-size and --audio-file, not " + *audio_option +
               " and " + name,
           Unless::kPlanOrCheck);
    }
    audio_option = name;
    options.mode = mode;
    options.plan.audio.push_back({kind, argument});
  }
  // The first error that counts, or nothing.
  std::optional<std::string> Error() const {
    const bool checking = options.plan.Checking();
    const bool plan_or_check = plan.container || plan.media || checking;
    for (const auto& [message, unless] : errors) {
      if ((unless == Unless::kPlanOrCheck && plan_or_check) ||
          (unless == Unless::kCheck && checking)) {
        continue;
      }
      return message;
    }
    return std::nullopt;
  }
};

// Plan options that mean nothing without a plan.
void PlanOnly(int value, Gathered& gathered) {
  gathered.plan.plan_only.push_back(OptionName(value));
}

void TakeOption(int value, const char* argument, Gathered& gathered) {
  Options& options = gathered.options;
  switch (value) {
    case 'l':
      gathered.length = argument;
      options.plan.length_given = true;
      break;
    case 's':
      options.size_text = argument;
      options.plan.size_given = true;
      break;
    case 'b':
      gathered.ChooseAudio(value, TAudioMode::amBitrate, AudioTrackOption::Kind::kBitrate,
                           argument);
      options.audio_bitrate_text = argument;
      break;
    case 'a':
      gathered.ChooseAudio(value, TAudioMode::amAudioSize, AudioTrackOption::Kind::kSize, argument);
      options.audio_size_text = argument;
      break;
    case 'f':
      gathered.ChooseAudio(value, TAudioMode::amAudioSize, AudioTrackOption::Kind::kFile, argument);
      options.audio_file = argument;
      break;
    case kContainer:
      gathered.plan.container = argument;
      break;
    case kMuxer:
      gathered.plan.muxer = argument;
      PlanOnly(value, gathered);
      break;
    case kMedia:
      gathered.plan.media = argument;
      break;
    case kDiscs:
      gathered.plan.discs = argument;
      PlanOnly(value, gathered);
      break;
    case kFps:
      gathered.plan.fps = argument;
      PlanOnly(value, gathered);
      break;
    case kAudioCodec:
      gathered.plan.audio_codec = argument;
      PlanOnly(value, gathered);
      break;
    case kExtraFile:
      options.plan.extra_files.emplace_back(argument);
      PlanOnly(value, gathered);
      break;
    case kSource:
      options.plan.source = argument;
      PlanOnly(value, gathered);
      break;
    case kCheck:
      options.plan.check_files.emplace_back(argument);
      break;
    case kDecimalSeparator:
      gathered.separator = argument;
      break;
    case 'B':
      options.bitrate_only = true;
      break;
    case kJson:
      options.json = true;
      break;
    case kWindowRules:
      options.window_rules = true;
      break;
    case 'h':
      options.help = true;
      break;
    case 'V':
      options.version = true;
      break;
    default:
      break;
  }
}

// The whole character that begins with the byte `lead` in `reading`, the
// short options getopt_long is still reading; empty when it is not there.
std::string CharacterOf(int lead, const char* reading) {
  if (reading == nullptr) {
    return "";
  }
  const std::string_view text(reading);
  const std::size_t start = text.find(static_cast<char>(lead), 1);
  if (start == std::string_view::npos) {
    return "";
  }
  std::size_t end = start + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) {
    ++end;
  }
  return std::string(text.substr(start, end - start));
}

// The message for getopt_long's '?' (unknown option, or a value given to
// an option that takes none) and ':' (missing value). `spelled` is the
// argument getopt_long has finished, `reading` the one it is still in, if
// any.
std::string OptionError(int result, const char* spelled, const char* reading) {
  if (result == ':') {
    return OptionName(optopt) + " needs a value";
  }
  if (optopt == 0) {
    return "unknown option '" + std::string(spelled) + "'";
  }
  // getopt_long reads short options byte by byte: a character beyond ASCII
  // is named whole, so that the message stays valid UTF-8. Its first byte is
  // never the last of its argument, so getopt_long is still reading that.
  if (static_cast<unsigned>(optopt) >= 0x80u) {
    const std::string character = CharacterOf(optopt, reading);
    if (!character.empty()) {
      return "unknown option '-" + character + "'";
    }
    return "unknown option in '" + std::string(spelled) + "'";
  }
  const std::string_view text(spelled);
  if (text.starts_with("--") && text.find('=') != std::string_view::npos) {
    return OptionName(optopt) + " takes no value";
  }
  return "unknown option '" + OptionName(optopt) + "'";
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& arguments) {
  Gathered gathered;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (!IsValidUtf8(arguments[i])) {
      gathered.Fail("argument " + std::to_string(i + 1) + " is not valid UTF-8");
    }
  }

  // getopt_long wants a writable argv with a program name in front.
  std::vector<std::string> texts{"tovrate-calc"};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : texts) {
    argv.push_back(text.data());
  }
  argv.push_back(nullptr);
  const int argc = static_cast<int>(texts.size());

  optind = 0;  // starts getopt_long afresh
  opterr = 0;
  for (;;) {
    const int before = optind;
    const int result = getopt_long(argc, argv.data(), kShortOptions, kLongOptions.data(), nullptr);
    if (result == -1) {
      if (optind >= argc) {
        break;
      }
      // After "--" everything is an argument; otherwise the options go on
      // after this one.
      const bool ended =
          optind - 1 >= std::max(before, 1) && texts[static_cast<std::size_t>(optind - 1)] == "--";
      if (ended) {
        for (; optind < argc; ++optind) {
          gathered.Positional(texts[static_cast<std::size_t>(optind)]);
        }
        break;
      }
      gathered.Positional(texts[static_cast<std::size_t>(optind)]);
      ++optind;
      continue;
    }
    if (result == '?' || result == ':') {
      gathered.Fail(OptionError(result, argv[static_cast<std::size_t>(optind - 1)],
                                optind < argc ? argv[static_cast<std::size_t>(optind)] : nullptr));
      continue;
    }
    TakeOption(result, optarg, gathered);
  }
  Options& options = gathered.options;
  if (options.plan.Checking()) {
    options.plan.check_files.insert(options.plan.check_files.end(), gathered.positional.begin(),
                                    gathered.positional.end());
  }

  try {
    if (gathered.separator) {
      options.decimal_separator = CheckedDecimalSeparator(*gathered.separator);
    }
    if (gathered.length && options.window_rules) {
      const WindowLength fields = SplitWindowLength(*gathered.length);
      options.hours_text = fields.hours;
      options.minutes_text = fields.minutes;
      options.seconds_text = fields.seconds;
    } else if (gathered.length) {
      options.hours_text = "0";
      options.minutes_text = "0";
      options.seconds_text = std::to_string(StrictLengthSeconds(*gathered.length));
    }
    CheckPlanArguments(gathered.plan, options.window_rules, options.plan);
  } catch (const UsageError& error) {
    gathered.Fail(error.what());
  }
  if (const auto error = gathered.Error()) {
    throw UsageError(*error, options.json);
  }
  return options;
}

}  // namespace tovrate::cli
