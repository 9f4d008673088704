// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/options.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cli/help_text.h"
#include "plan/audio_codec.h"
#include "plan/container.h"
#include "plan/media.h"
#include "plan/muxer.h"
#include "plan/video_encoder.h"

namespace tovrate::cli {
namespace {

TEST(ParseOptions, StrictLengthGoesIntoTheSecondsField) {
  const Options options = ParseOptions({"-l", "1:30:00.04"});
  EXPECT_EQ(options.inputs.hours_text, "0");
  EXPECT_EQ(options.inputs.minutes_text, "0");
  EXPECT_EQ(options.inputs.seconds_text, "5401");
  EXPECT_FALSE(options.window_rules);
}

// Under the window's rules the three parts are only split, not checked: "$A" and "x" go through as
// they are. --window-rules comes after -l here, so -l cannot be judged by the strict rules the
// moment it is met.
TEST(ParseOptions, WindowRulesKeepTheFieldTextsWhereverTheOptionStands) {
  const Options options = ParseOptions({"-l", "1:$A:x", "--window-rules"});
  EXPECT_TRUE(options.window_rules);
  EXPECT_EQ(options.inputs.hours_text, "1");
  EXPECT_EQ(options.inputs.minutes_text, "$A");
  EXPECT_EQ(options.inputs.seconds_text, "x");
}

TEST(ParseOptions, EveryOptionAndItsValue) {
  // "-5" is taken as the value of -s although it begins with a dash, and the later --size=1400
  // replaces it: the last one given wins.
  Options options = ParseOptions(
      {"-s", "-5", "-b", "192", "-B", "--json", "--decimal-separator", "٫", "--size=1400"});
  EXPECT_EQ(options.inputs.target_size_text, "1400");
  EXPECT_EQ(options.inputs.audio_mode, TAudioMode::amBitrate);
  EXPECT_EQ(options.inputs.audio_bitrate_text, "192");
  EXPECT_TRUE(options.bitrate_only);
  EXPECT_TRUE(options.json);
  // The separator is held as one code point, though this one takes two bytes in UTF-8.
  EXPECT_EQ(options.decimal_separator, U'٫');

  options = ParseOptions({"-f", "a.mp3"});
  // A file counts as a soundtrack of a known size, so it shares the mode of --audio-size;
  // audio_file tells the two apart.
  EXPECT_EQ(options.inputs.audio_mode, TAudioMode::amAudioSize);
  EXPECT_EQ(options.audio_file, "a.mp3");
  options = ParseOptions({"--audio-size", "Нет файла"});
  EXPECT_FALSE(options.inputs.audio_size_text) << "the no-file text stands for no file";
  EXPECT_EQ(ParseOptions({"-a", "95.25"}).inputs.audio_size_text, "95.25");
  EXPECT_FALSE(options.audio_file);
  // Short options can be bundled, and asking for help does not stop the parse before the V is
  // read.
  EXPECT_TRUE(ParseOptions({"-hV"}).help);
  EXPECT_TRUE(ParseOptions({"-hV"}).version);
}

TEST(ParseOptions, StartsAfreshOnEveryCall) {
  // getopt_long keeps its place between calls unless it is reset.
  EXPECT_THROW(ParseOptions({"--bogus"}), UsageError);
  // The call before this one threw halfway through its arguments; neither its place nor, in the
  // next call, the -B set here may carry over.
  EXPECT_TRUE(ParseOptions({"-B"}).bitrate_only);
  EXPECT_FALSE(ParseOptions({}).bitrate_only);
  EXPECT_EQ(ParseOptions({"-s", "1"}).inputs.target_size_text, "1");
}

// The bad argument comes before --json in two of the lists and after it in the third. The error
// must know of --json in each of them, even where the parse fails before reaching it, since the
// caller needs it to choose the form of its answer.
TEST(ParseOptions, AUsageErrorTellsWhetherJsonWasAskedFor) {
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--bogus", "--json"}, {"--json", "-l", "0"}, {"-l", "x", "--json"}}) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    try {
      ParseOptions(arguments);
      // Reached only if nothing was thrown; without it an accepted bad argument would pass the
      // test unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
      EXPECT_TRUE(error.Json());
    }
  }
  try {
    ParseOptions({"--bogus"});
    ADD_FAILURE() << "accepted";
  } catch (const UsageError& error) {
    EXPECT_FALSE(error.Json());
  }
}

// The message quotes no bad bytes: a value is named by its option however
// it is attached, another argument by its place.
TEST(ParseOptions, AnArgumentThatIsNotUtf8IsNamedByItsOptionOrPlace) {
  // The value may stand apart, follow "=" or end a bundle such as -Bs; the message gives the long
  // name, --size, also for -s. Places count from 1 over the arguments as given, so b\xff.avi after
  // --check and a.avi is argument 3. An option whose own name is bad has no name to quote and goes
  // by its place too.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--size", "\xff"}, "--size: the value is not valid UTF-8"},
      {{"--size=\xff"}, "--size: the value is not valid UTF-8"},
      {{"-Bs\xff"}, "--size: the value is not valid UTF-8"},
      {{"-B", "-s", "\xff", "--bogus"}, "--size: the value is not valid UTF-8"},
      {{"--decimal-separator", "\xc3"}, "--decimal-separator: the value is not valid UTF-8"},
      {{"-B", "\xff"}, "argument 2: not valid UTF-8"},
      {{"--\xff", "-s", "1"}, "argument 1: not valid UTF-8"},
      {{"--check", "a.avi", "b\xff.avi", "--size", "1"}, "argument 3: not valid UTF-8"},
  };
  for (const auto& [arguments, message] : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    try {
      ParseOptions(arguments);
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

TEST(ParseOptions, DecimalSeparators) {
  // One character is accepted however many bytes it takes; the last two are beyond ASCII.
  for (const std::string accepted : {",", ".", "'", "٫", "·"}) {
    SCOPED_TRACE(accepted);
    EXPECT_TRUE(ParseOptions({"--decimal-separator", accepted}).decimal_separator);
  }
  // Digits, signs and e or E already have a meaning inside a number, so they cannot separate its
  // parts. Blanks and control characters are refused beyond ASCII too, as are an empty value, two
  // characters and \xc3, the first byte of a sequence that is cut short.
  for (const std::string refused : {"0", "9", "+", "-", "e", "E", " ", "\t", "\n", "\x7f", "\u00a0",
                                    "\u202f", "\u2009", "\u0085", "", ",,", "\xc3"}) {
    SCOPED_TRACE(testing::PrintToString(refused));
    EXPECT_THROW(ParseOptions({"--decimal-separator", refused}), UsageError);
  }
}

TEST(ParseOptions, EveryAudioOptionIsATrackOfAPlan) {
  // The first -b stands before --media, so the tracks have to be collected before it is known that
  // a plan is wanted.
  const Options options = ParseOptions({"-b", "128", "--media", "cd80", "--fps", "25", "-a", "10",
                                        "-f", "b.ac3", "-b", "64", "--audio-codec", "ac3"});
  EXPECT_TRUE(options.plan.Planning());
  using Kind = AudioTrackOption::Kind;
  // The tracks keep the order of the command line, whatever their kinds, and a repeated -b adds a
  // track instead of replacing the first.
  ASSERT_EQ(options.plan.audio.size(), 4u);
  EXPECT_EQ(options.plan.audio[0].kind, Kind::kBitrate);
  EXPECT_EQ(options.plan.audio[0].value, "128");
  EXPECT_EQ(options.plan.audio[1].kind, Kind::kSize);
  EXPECT_EQ(options.plan.audio[2].kind, Kind::kFile);
  EXPECT_EQ(options.plan.audio[2].value, "b.ac3");
  EXPECT_EQ(options.plan.audio[3].value, "64");
  // An AC-3 frame holds 1536 samples per channel.
  EXPECT_EQ(options.plan.samples_per_packet, 1536);
  EXPECT_EQ(options.plan.medium->name, "cd80");
  // Outside a plan the report still takes one soundtrack.
  EXPECT_THROW(ParseOptions({"-b", "128", "-a", "10"}), UsageError);
}

// Every name of the plan's tables is taken by its option: each container
// with each muxer that writes it, the first of them without --muxer, and
// each audio codec.
TEST(ParseOptions, EveryNameOfThePlansTables) {
  for (const plan::Container& container : plan::Containers()) {
    SCOPED_TRACE(std::string(container.name));
    const std::vector<std::string> plan = {"--container", std::string(container.name), "--fps",
                                           "25"};
    Options options = ParseOptions(plan);
    // Both are optionals that are dereferenced below, so the test must stop here if either is
    // empty.
    ASSERT_TRUE(options.plan.container && options.plan.muxer);
    EXPECT_EQ(options.plan.container->name, container.name);
    // The first entry of a container's writers is its default muxer: reordering that list changes
    // what a plan uses without --muxer.
    EXPECT_EQ(options.plan.muxer->name, container.writers.front().muxer);
    for (const plan::Muxer& muxer : plan::Muxers()) {
      std::vector<std::string> arguments = plan;
      arguments.insert(arguments.end(), {"--muxer", std::string(muxer.name)});
      // No overhead for this muxer means that it does not write the container, and the pair must
      // then be refused. The loop thus tries each combination of the two tables, and a new entry
      // is covered without a change here.
      if (container.OverheadBy(muxer.name)) {
        options = ParseOptions(arguments);
        ASSERT_TRUE(options.plan.muxer.has_value());
        EXPECT_EQ(options.plan.muxer->name, muxer.name);
      } else {
        EXPECT_THROW(ParseOptions(arguments), UsageError) << muxer.name;
      }
    }
  }
  for (const plan::AudioCodec& codec : plan::AudioCodecs()) {
    SCOPED_TRACE(std::string(codec.name));
    const Options options =
        ParseOptions({"--media", "cd80", "--fps", "25", "--audio-codec", std::string(codec.name)});
    // The codec is known here by the packet size it sets, not by its name.
    EXPECT_EQ(options.plan.samples_per_packet, codec.samples_per_packet);
  }
}

// A muxer that writes only some containers needs one of them; one that
// writes every container needs none.
TEST(ParseOptions, AMuxerNeedsAContainerItWrites) {
  for (const plan::Muxer& muxer : plan::Muxers()) {
    SCOPED_TRACE(std::string(muxer.name));
    const std::vector<plan::Container> written = plan::ContainersWrittenBy(muxer.name);
    const std::vector<std::string> arguments = {"--media", "cd80",    "--fps",
                                                "25",      "--muxer", std::string(muxer.name)};
    // Without --container, such a muxer leaves no doubt about whether it can write the file.
    if (written.size() == plan::Containers().size()) {
      EXPECT_NO_THROW(ParseOptions(arguments));
      continue;
    }
    // Builds the list as the message words it: one name stands alone, two give "a or b", three
    // give "a, b or c". The names follow the order of ContainersWrittenBy, so the message must use
    // the same order.
    std::string names;
    for (std::size_t i = 0; i < written.size(); ++i) {
      names += (i == 0                    ? ""
                : i + 1 == written.size() ? " or "
                                          : ", ") +
               std::string(written[i].name);
    }
    try {
      ParseOptions(arguments);
      ADD_FAILURE() << "accepted without --container";
    } catch (const UsageError& error) {
      EXPECT_EQ(std::string(error.what()),
                "--muxer: " + std::string(muxer.name) + " needs --container " + names);
    }
  }
}

TEST(ParseOptions, TheFilesAfterCheckAreChecked) {
  // Options may follow the files: --size and --discs end the list, and their values are not taken
  // for files.
  Options options = ParseOptions({"--check", "a.avi", "b.avi", "--size", "1400", "--discs", "2"});
  EXPECT_TRUE(options.plan.Checking());
  // --size and --discs alone do not make a plan; a check is a mode of its own.
  EXPECT_FALSE(options.plan.Planning());
  EXPECT_EQ(options.plan.check_files, (std::vector<std::string>{"a.avi", "b.avi"}));
  EXPECT_EQ(options.plan.discs, 2);
  // "--" ends the options: what follows is a file, whatever it looks like.
  options = ParseOptions({"--size", "700", "--check", "a.avi", "--", "-b.avi"});
  // Without the "--", "-b.avi" would be read as -b with the value ".avi".
  EXPECT_EQ(options.plan.check_files, (std::vector<std::string>{"a.avi", "-b.avi"}));
  // A bare argument is a file only when --check is given.
  EXPECT_THROW(ParseOptions({"a.avi", "--size", "700"}), UsageError);
}

TEST(ParseOptions, EncodeMakesAPlanOfItsSourceInItsOutputsContainer) {
  // Neither --container nor --media is given: --encode is what makes this a plan, and the
  // container comes from the output's name. The value of --encoder-options begins with a dash and
  // is still taken as a value.
  Options options = ParseOptions({"--size", "700", "--source", "film.vob", "--encode",
                                  "films/Film.MKV", "-b", "128", "-b", "96", "-y", "--tries", "5",
                                  "--encoder-options", "-tune 'film grain'", "--preset", "slow"});
  EXPECT_TRUE(options.plan.Planning());
  ASSERT_TRUE(options.plan.Encoding());
  ASSERT_TRUE(options.plan.container);
  // The extension is matched whatever its case: .MKV gives mkv.
  EXPECT_EQ(options.plan.container->name, "mkv");
  EXPECT_EQ(options.plan.muxer->name, "ffmpeg");
  EXPECT_EQ(options.plan.audio.size(), 2u);  // two tracks, not one soundtrack
  // Refers into `options`, so the checks through it all come before `options` is assigned again
  // below.
  const EncodeOptions& encode = *options.plan.encode;
  EXPECT_EQ(encode.output, "films/Film.MKV");
  EXPECT_EQ(encode.ffmpeg, "ffmpeg");
  EXPECT_EQ(options.plan.video_encoder, "x264");
  EXPECT_EQ(options.plan.preset, "slow");
  EXPECT_EQ(encode.encoder_options, "-tune 'film grain'");  // split when it runs
  EXPECT_EQ(encode.tries, 5);
  EXPECT_TRUE(encode.overwrite);
  EXPECT_FALSE(encode.force_bitrate);
  // --container wins over the extension; mkvmerge takes the extension's.
  options = ParseOptions({"--media", "cd80", "--source", "f.vob", "--encode", "f.mkv",
                          "--container", "mp4", "--video-codec", "vp9", "--force-bitrate"});
  EXPECT_EQ(options.plan.container->name, "mp4");
  EXPECT_EQ(options.plan.video_encoder, "vp9");
  EXPECT_EQ(options.plan.preset, "");  // vp9 has none
  EXPECT_TRUE(options.plan.encode->force_bitrate);
  options = ParseOptions(
      {"--media", "cd80", "--source", "f.vob", "--encode", "f.mkv", "--muxer", "mkvmerge"});
  // mkvmerge alone would need --container; here the .mkv of the output supplies it.
  EXPECT_EQ(options.plan.muxer->name, "mkvmerge");
  EXPECT_EQ(options.plan.preset, "medium");  // ffmpeg's own
}

// The messages are compared whole, so the names they list are part of the test: a new encoder,
// preset or extension in a message needs its row changed here. 100 is the first number past the
// limit of --tries. "Medium" shows that presets, unlike extensions, are matched by case. In the
// mkvmerge row the container comes from f.avi, so the muxer is held against the container found
// from the output's name.
TEST(ParseOptions, WhatEncodeRefuses) {
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{"--size", "700", "--encode", "f.mkv"}, "--encode: needs --source FILM, the film to encode"},
      {{"--size", "700", "--source", "f.vob", "--encode", "f.ogm"},
       "--encode: give --container, or an OUTPUT ending in .avi, .mkv, .mp4"},
      {{"--size", "700", "--source", "f.vob", "--encode", "f.mkv", "--check", "g.mkv"},
       "--encode: does not go with --check"},
      {{"--size", "700", "--source", "f.vob", "--encode", "f.mkv", "-B"},
       "--bitrate-only: does not go with --encode"},
      {{"--size", "700", "--source", "f.vob", "--encode", "f.mkv", "-a", "80"},
       "--audio-size: does not go with --encode; give a track's bitrate (-b) to encode the "
       "source's audio, or its file (-f)"},
      {{"--size", "700", "--source", "f.vob", "--encode", "f.avi", "--muxer", "mkvmerge"},
       "--muxer: mkvmerge needs --container mkv"},
      {{"--size", "700", "--source", "f.vob", "--encode", "f.mkv", "--tries", "100"},
       "--tries: '100' is not a whole number from 1 to 99"},
      {{"--size", "700", "--source", "f.vob", "--encode", "f.mkv", "--ffmpeg="},
       "--ffmpeg: no program given"},
      {{"--size", "700", "--video-codec", "xvid"},
       "--video-codec: unknown encoder 'xvid' (x264, x265, svt-av1, vp9)"},
      {{"--media", "cd80", "--fps", "25", "--preset", "Medium"},
       "--preset: unknown preset 'Medium' of x264 (ultrafast, superfast, veryfast, faster, fast, "
       "medium, slow, slower, veryslow, placebo)"},
      {{"--media", "cd80", "--fps", "25", "--video-codec", "svt-av1", "--preset", "8"},
       "--preset: svt-av1 has no preset; --preset goes with x264 and x265"},
      {{"--size", "700", "--preset", "slow"}, "--preset: needs --container or --media"},
      {{"--media", "cd80", "--fps", "25", "-y"}, "--overwrite: needs --encode"},
      {{"--media", "cd80", "--fps", "25", "--encoder-options", "-preset slow"},
       "--encoder-options: needs --encode"},
  };
  for (const auto& c : cases) {
    try {
      ParseOptions(c.arguments);
      ADD_FAILURE() << c.message << ": accepted";
    } catch (const UsageError& error) {
      // Made a string because two plain char pointers would be compared by address, not by text.
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

TEST(HelpText, NamesEveryOptionAndExitStatus) {
  const std::string help = HelpText();
  // The parts are looked for as substrings, with their punctuation: "=" after a long name shows
  // that the option takes a value. The exit statuses include the line break and the blanks around
  // them, since a bare 0 or 1 would also be found inside other numbers.
  for (const char* part : {"-l, --length=",
                           "-s, --size=",
                           "-b, --audio-bitrate=",
                           "-a, --audio-size=",
                           "-f, --audio-file=",
                           "--decimal-separator=",
                           "-B, --bitrate-only",
                           "--json",
                           "--window-rules",
                           "-h, --help",
                           "-V, --version",
                           "H:M:S, M:S or seconds",
                           "--media=",
                           "--discs=",
                           "--container=",
                           "--muxer=",
                           "--fps=",
                           "--audio-codec=",
                           "--extra-file=",
                           "--source=",
                           "--check=",
                           "--encode=",
                           "--ffmpeg=",
                           "--video-codec=",
                           "--preset=",
                           "--encoder-options=",
                           "--tries=",
                           "--force-bitrate",
                           "-y, --overwrite",
                           "One-pass encoding is not planned for",
                           "TOVRATE_TEST_FIRST_BITRATE_FACTOR",
                           "kbit/s of 1000 bits",
                           "MiB (2^20 bytes)",
                           "rounds the length up",
                           "\n  0  ",
                           "\n  1  ",
                           "\n  2  ",
                           "\n  3  ",
                           "\n  130  "}) {
    SCOPED_TRACE(part);
    EXPECT_NE(help.find(part), std::string::npos);
  }
}

// The help lists every name of the plan's tables; its lines stay within
// 76 columns however long the lists grow.
TEST(HelpText, ListsEveryNameOfThePlansTables) {
  const std::string help = HelpText();
  // The names as whole words: between blanks, commas and brackets.
  std::set<std::string> words;
  // Whole words are collected because a plain search would find a short name inside a longer one.
  // The full stop is not a separator, so a name that the help gives only at the end of a sentence
  // would be kept with its dot and count as missing.
  std::string word;
  for (const char c : help) {
    if (std::string_view(" ,;:()\n").find(c) != std::string_view::npos) {
      words.insert(word);
      word.clear();
    } else {
      word += c;
    }
  }
  const auto expect_listed = [&](std::string_view name) {
    // A set holds a word once, so the count is 1 however often the help repeats the name.
    EXPECT_EQ(words.count(std::string(name)), 1u) << name;
  };
  for (const plan::Medium& medium : plan::Media()) {
    expect_listed(medium.name);
  }
  for (const plan::Container& container : plan::Containers()) {
    expect_listed(container.name);
  }
  for (const plan::Muxer& muxer : plan::Muxers()) {
    expect_listed(muxer.name);
  }
  for (const plan::AudioCodec& codec : plan::AudioCodecs()) {
    expect_listed(codec.name);
  }
  for (const plan::VideoEncoder& encoder : plan::VideoEncoders()) {
    expect_listed(encoder.name);
  }
  std::size_t line_start = 0;
  while (line_start < help.size()) {
    const std::size_t end = help.find('\n', line_start);
    const std::string line = help.substr(line_start, end - line_start);
    std::size_t columns = 0;
    for (const unsigned char c : line) {
      // Continuation bytes have the form 10xxxxxx, so the mask leaves 0x80 for them and they add
      // nothing. A two-byte letter such as "ф" (0xD1 0x84) thus counts as one column.
      columns += (c & 0xC0) != 0x80;  // UTF-8: count the characters
    }
    EXPECT_LE(columns, 76u) << line;
    line_start = end + 1;
  }
}

}  // namespace
}  // namespace tovrate::cli
