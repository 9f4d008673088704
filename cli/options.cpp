// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/options.h"

#include <getopt.h>

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include "base/utf8.h"
#include "calc/calc_texts.h"
#include "cli/length_option.h"
#include "cli/separator_option.h"
#include "cli/size_option.h"

namespace tovrate::cli {

namespace {

// What the loop gathers before the values are checked together.
struct Gathered {
  Options options;
  std::optional<std::string> length;
  std::optional<std::string> separator;
  std::optional<std::string> audio_option;
  PlanArguments plan;
  // Arguments that are no options: the files to check after --check FILE.
  std::vector<std::string> positional;
  // The option each argument is the value of, where it is one.
  std::vector<std::string> value_of;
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
    Fail("'" + argument + "': unexpected argument (no option takes it)", Unless::kCheck);
  }
  // In the report one source of the soundtrack, in a plan one track each.
  void ChooseAudio(const std::string& name, TAudioMode mode, AudioTrackOption::Kind kind,
                   const char* value) {
    if (audio_option && *audio_option != name) {
      Fail(name + ": does not go with " + *audio_option +
               " (the report takes one of --audio-bitrate, --audio-size and --audio-file)",
           Unless::kPlanOrCheck);
    }
    audio_option = name;
    options.inputs.audio_mode = mode;
    options.plan.audio.push_back({kind, value});
  }
  // An option that means something only in a plan.
  void PlanOnly(const std::string& name) { plan.plan_only.push_back(name); }
  // The first error that counts, or nothing.
  std::optional<std::string> Error() const {
    const bool checking = options.plan.Checking();
    const bool plan_or_check = plan.container || plan.media || plan.encode || checking;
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

// The reading of a plan-only option whose text CheckPlanArguments checks.
template <std::optional<std::string> PlanArguments::*kText>
void PlanOnlyText(Gathered& g, const std::string& name, const char* value) {
  g.plan.*kText = value;
  g.PlanOnly(name);
}

// The reading of an option that goes with --encode only.
template <std::optional<std::string> PlanArguments::*kText>
void EncodeOnlyText(Gathered& g, const std::string& name, const char* value) {
  g.plan.*kText = value;
  g.plan.encode_only.push_back(name);
}

// One option: its names, whether it takes a value, the input it gives (for
// naming it in errors) and its reading. A new option is one row.
struct OptionRow {
  const char* name;
  char short_name;  // 0: none
  bool takes_value;
  std::optional<CalcInput> input;
  void (*read)(Gathered& gathered, const std::string& name, const char* value);
};

constexpr OptionRow kOptionRows[] = {
    {"length", 'l', true, std::nullopt,
     [](Gathered& g, const std::string&, const char* value) {
       g.length = value;
       g.options.plan.length_given = true;
     }},
    {"size", 's', true, CalcInput::kTargetSize,
     [](Gathered& g, const std::string&, const char* value) {
       g.options.inputs.target_size_text = value;
       g.options.plan.size_given = true;
     }},
    {"audio-bitrate", 'b', true, CalcInput::kAudioBitrate,
     [](Gathered& g, const std::string& name, const char* value) {
       g.ChooseAudio(name, TAudioMode::amBitrate, AudioTrackOption::Kind::kBitrate, value);
       g.options.inputs.audio_bitrate_text = value;
     }},
    {"audio-size", 'a', true, CalcInput::kAudioSize,
     [](Gathered& g, const std::string& name, const char* value) {
       g.ChooseAudio(name, TAudioMode::amAudioSize, AudioTrackOption::Kind::kSize, value);
       // The text the window shows while no file has been measured stands
       // for that state.
       if (value == kNoFileText) {
         g.options.inputs.audio_size_text.reset();
       } else {
         g.options.inputs.audio_size_text = value;
       }
     }},
    {"audio-file", 'f', true, CalcInput::kAudioFile,
     [](Gathered& g, const std::string& name, const char* value) {
       g.ChooseAudio(name, TAudioMode::amAudioSize, AudioTrackOption::Kind::kFile, value);
       g.options.audio_file = value;
     }},
    {"decimal-separator", 0, true, std::nullopt,
     [](Gathered& g, const std::string&, const char* value) { g.separator = value; }},
    {"bitrate-only", 'B', false, std::nullopt,
     [](Gathered& g, const std::string&, const char*) { g.options.bitrate_only = true; }},
    {"json", 0, false, std::nullopt,
     [](Gathered& g, const std::string&, const char*) { g.options.json = true; }},
    {"window-rules", 0, false, std::nullopt,
     [](Gathered& g, const std::string&, const char*) { g.options.window_rules = true; }},
    {"help", 'h', false, std::nullopt,
     [](Gathered& g, const std::string&, const char*) { g.options.help = true; }},
    {"version", 'V', false, std::nullopt,
     [](Gathered& g, const std::string&, const char*) { g.options.version = true; }},
    // The plan and the check.
    {"container", 0, true, std::nullopt,
     [](Gathered& g, const std::string&, const char* value) { g.plan.container = value; }},
    {"muxer", 0, true, std::nullopt, PlanOnlyText<&PlanArguments::muxer>},
    {"media", 0, true, std::nullopt,
     [](Gathered& g, const std::string&, const char* value) { g.plan.media = value; }},
    {"discs", 0, true, std::nullopt, PlanOnlyText<&PlanArguments::discs>},
    {"fps", 0, true, std::nullopt, PlanOnlyText<&PlanArguments::fps>},
    {"audio-codec", 0, true, std::nullopt, PlanOnlyText<&PlanArguments::audio_codec>},
    {"video-codec", 0, true, std::nullopt, PlanOnlyText<&PlanArguments::video_codec>},
    {"preset", 0, true, std::nullopt, PlanOnlyText<&PlanArguments::preset>},
    {"extra-file", 0, true, std::nullopt,
     [](Gathered& g, const std::string& name, const char* value) {
       g.options.plan.extra_files.emplace_back(value);
       g.PlanOnly(name);
     }},
    {"source", 0, true, std::nullopt,
     [](Gathered& g, const std::string& name, const char* value) {
       g.options.plan.source = value;
       g.PlanOnly(name);
     }},
    {"check", 0, true, std::nullopt,
     [](Gathered& g, const std::string&, const char* value) {
       g.options.plan.check_files.emplace_back(value);
     }},
    // The encode.
    {"encode", 0, true, std::nullopt,
     [](Gathered& g, const std::string&, const char* value) { g.plan.encode = value; }},
    {"ffmpeg", 0, true, std::nullopt, EncodeOnlyText<&PlanArguments::ffmpeg>},
    {"encoder-options", 0, true, std::nullopt, EncodeOnlyText<&PlanArguments::encoder_options>},
    {"tries", 0, true, std::nullopt, EncodeOnlyText<&PlanArguments::tries>},
    {"force-bitrate", 0, false, std::nullopt,
     [](Gathered& g, const std::string& name, const char*) {
       g.plan.force_bitrate = true;
       g.plan.encode_only.push_back(name);
     }},
    {"overwrite", 'y', false, std::nullopt,
     [](Gathered& g, const std::string& name, const char*) {
       g.plan.overwrite = true;
       g.plan.encode_only.push_back(name);
     }},
};

// getopt_long's value for a row: its short name, or for one without, the
// numbers from 256 on in the order of the rows.
int OptionValue(std::size_t row) {
  if (kOptionRows[row].short_name != 0) {
    return kOptionRows[row].short_name;
  }
  int value = 256;
  for (std::size_t before = 0; before < row; ++before) {
    value += kOptionRows[before].short_name == 0 ? 1 : 0;
  }
  return value;
}

// The row whose getopt_long value is `value`, or nullptr.
const OptionRow* RowOfValue(int value) {
  for (std::size_t row = 0; row < std::size(kOptionRows); ++row) {
    if (OptionValue(row) == value) {
      return &kOptionRows[row];
    }
  }
  return nullptr;
}

// getopt_long's tables, made from the rows.
struct GetoptTables {
  std::vector<option> long_options;
  // "+": stop at the first argument that is no option; ":": report a
  // missing value as ':' instead of printing a message.
  std::string short_options = "+:";

  GetoptTables() {
    for (std::size_t row = 0; row < std::size(kOptionRows); ++row) {
      const OptionRow& entry = kOptionRows[row];
      const int argument = entry.takes_value ? required_argument : no_argument;
      long_options.push_back({entry.name, argument, nullptr, OptionValue(row)});
      if (entry.short_name != 0) {
        short_options += entry.short_name;
        if (entry.takes_value) {
          short_options += ':';
        }
      }
    }
    long_options.push_back({nullptr, 0, nullptr, 0});
  }
};

// The long name of the option with getopt value `value`, as "--name"; a
// short option without a row as "-c".
std::string OptionName(int value) {
  if (const OptionRow* row = RowOfValue(value)) {
    return std::string("--") + row->name;
  }
  return std::string("-") + static_cast<char>(value);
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

// The message for a long option that getopt_long does not know: none
// begins so, or several do (getopt_long takes a prefix of one name).
std::string UnknownLongOption(std::string_view spelled) {
  const std::string_view name = spelled.substr(0, spelled.find('='));
  std::string candidates;
  int count = 0;
  for (const OptionRow& row : kOptionRows) {
    const std::string full = std::string("--") + row.name;
    if (name.size() > 2 && full.starts_with(name)) {
      candidates += (count++ == 0 ? "" : ", ") + full;
    }
  }
  if (count > 1) {
    return std::string(name) + ": ambiguous (" + candidates + ")";
  }
  return std::string(name) + ": unknown option";
}

// The message for getopt_long's '?' (unknown option, or a value given to
// an option that takes none) and ':' (missing value). `spelled` is the
// argument getopt_long has finished, `reading` the one it is still in, if
// any.
std::string OptionError(int result, const char* spelled, const char* reading) {
  if (result == ':') {
    return OptionName(optopt) + ": needs a value";
  }
  if (optopt == 0) {
    return UnknownLongOption(spelled);
  }
  // getopt_long reads short options byte by byte: a character beyond ASCII
  // is named whole, so that the message stays valid UTF-8. Its first byte is
  // never the last of its argument, so getopt_long is still reading that.
  if (static_cast<unsigned>(optopt) >= 0x80u) {
    const std::string character = CharacterOf(optopt, reading);
    if (!character.empty()) {
      return "-" + character + ": unknown option";
    }
    return "'" + std::string(spelled) + "': holds an unknown option";
  }
  const std::string_view text(spelled);
  if (text.starts_with("--") && text.find('=') != std::string_view::npos) {
    return OptionName(optopt) + ": takes no value";
  }
  return OptionName(optopt) + ": unknown option";
}

// The errors of the arguments that are not valid UTF-8: a value is named
// by its option, another argument by its place.
std::vector<std::string> Utf8Errors(const std::vector<std::string>& arguments,
                                    const std::vector<std::string>& value_of) {
  std::vector<std::string> errors;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (IsValidUtf8(arguments[i])) {
      continue;
    }
    if (i < value_of.size() && !value_of[i].empty()) {
      errors.push_back(value_of[i] + ": the value is not valid UTF-8");
    } else {
      errors.push_back("argument " + std::to_string(i + 1) + ": not valid UTF-8");
    }
  }
  return errors;
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& arguments) {
  Gathered gathered;
  gathered.value_of.resize(arguments.size());

  // getopt_long wants a writable argv with a program name in front.
  std::vector<std::string> texts{"tovrate-calc"};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : texts) {
    argv.push_back(text.data());
  }
  argv.push_back(nullptr);
  const int argc = static_cast<int>(texts.size());

  static const GetoptTables tables;
  optind = 0;  // starts getopt_long afresh
  opterr = 0;
  for (;;) {
    const int before = optind;
    const int result = getopt_long(argc, argv.data(), tables.short_options.c_str(),
                                   tables.long_options.data(), nullptr);
    if (result == -1) {
      if (optind >= argc) {
        break;
      }
      // After "--" everything is an argument (getopt_long would give the
      // same ones again); otherwise the options go on after this one.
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
    if (const OptionRow* row = RowOfValue(result)) {
      row->read(gathered, OptionName(result), optarg);
      if (row->takes_value) {
        // getopt_long has finished the argument that holds the value.
        gathered.value_of[static_cast<std::size_t>(optind - 2)] = OptionName(result);
      }
    }
  }
  // An argument that is not valid UTF-8 comes before anything said of it.
  std::vector<std::pair<std::string, Gathered::Unless>> errors;
  for (std::string& error : Utf8Errors(arguments, gathered.value_of)) {
    errors.emplace_back(std::move(error), Gathered::Unless::kNever);
  }
  errors.insert(errors.end(), gathered.errors.begin(), gathered.errors.end());
  gathered.errors = std::move(errors);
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
      options.inputs.hours_text = fields.hours;
      options.inputs.minutes_text = fields.minutes;
      options.inputs.seconds_text = fields.seconds;
    } else if (gathered.length) {
      options.inputs.hours_text = "0";
      options.inputs.minutes_text = "0";
      options.inputs.seconds_text = std::to_string(StrictLengthSeconds(*gathered.length));
    }
    CheckPlanArguments(gathered.plan, options.window_rules, options.bitrate_only, options.plan);
    // The report's MB are MiB: a size in them loses its unit there.
    if (!options.window_rules && !options.plan.Planning() && !options.plan.Checking()) {
      options.inputs.target_size_text = ReportSizeText(options.inputs.target_size_text);
    }
  } catch (const UsageError& error) {
    gathered.Fail(error.what());
  }
  if (const auto error = gathered.Error()) {
    throw UsageError(*error, options.json);
  }
  return options;
}

std::string InputOptionName(CalcInput input) {
  for (const OptionRow& row : kOptionRows) {
    if (row.input == input) {
      return std::string("--") + row.name;
    }
  }
  return "";
}

}  // namespace tovrate::cli
