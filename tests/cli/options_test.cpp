#include "cli/options.h"

#include <gtest/gtest.h>

#include "cli/help_text.h"

namespace tovrate::cli {
namespace {

TEST(ParseOptions, StrictLengthGoesIntoTheSecondsField) {
  const Options options = ParseOptions({"-l", "1:30:00.04"});
  EXPECT_EQ(options.inputs.hours_text, "0");
  EXPECT_EQ(options.inputs.minutes_text, "0");
  EXPECT_EQ(options.inputs.seconds_text, "5401");
  EXPECT_FALSE(options.window_rules);
}

TEST(ParseOptions, WindowRulesKeepTheFieldTextsWhereverTheOptionStands) {
  const Options options = ParseOptions({"-l", "1:$A:x", "--window-rules"});
  EXPECT_TRUE(options.window_rules);
  EXPECT_EQ(options.inputs.hours_text, "1");
  EXPECT_EQ(options.inputs.minutes_text, "$A");
  EXPECT_EQ(options.inputs.seconds_text, "x");
}

TEST(ParseOptions, EveryOptionAndItsValue) {
  Options options = ParseOptions(
      {"-s", "-5", "-b", "192", "-B", "--json", "--decimal-separator", "٫", "--size=1400"});
  EXPECT_EQ(options.inputs.target_size_text, "1400");
  EXPECT_EQ(options.inputs.audio_mode, TAudioMode::amBitrate);
  EXPECT_EQ(options.inputs.audio_bitrate_text, "192");
  EXPECT_TRUE(options.bitrate_only);
  EXPECT_TRUE(options.json);
  EXPECT_EQ(options.decimal_separator, U'٫');

  options = ParseOptions({"-f", "a.mp3"});
  EXPECT_EQ(options.inputs.audio_mode, TAudioMode::amAudioSize);
  EXPECT_EQ(options.audio_file, "a.mp3");
  options = ParseOptions({"--audio-size", "Нет файла"});
  EXPECT_FALSE(options.inputs.audio_size_text) << "the no-file text stands for no file";
  EXPECT_EQ(ParseOptions({"-a", "95.25"}).inputs.audio_size_text, "95.25");
  EXPECT_FALSE(options.audio_file);
  EXPECT_TRUE(ParseOptions({"-hV"}).help);
  EXPECT_TRUE(ParseOptions({"-hV"}).version);
}

TEST(ParseOptions, StartsAfreshOnEveryCall) {
  // getopt_long keeps its place between calls unless it is reset.
  EXPECT_THROW(ParseOptions({"--bogus"}), UsageError);
  EXPECT_TRUE(ParseOptions({"-B"}).bitrate_only);
  EXPECT_FALSE(ParseOptions({}).bitrate_only);
  EXPECT_EQ(ParseOptions({"-s", "1"}).inputs.target_size_text, "1");
}

TEST(ParseOptions, AUsageErrorTellsWhetherJsonWasAskedFor) {
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"--bogus", "--json"}, {"--json", "-l", "0"}, {"-l", "x", "--json"}}) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    try {
      ParseOptions(arguments);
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

TEST(ParseOptions, DecimalSeparators) {
  for (const std::string accepted : {",", ".", "'", "٫", "·"}) {
    SCOPED_TRACE(accepted);
    EXPECT_TRUE(ParseOptions({"--decimal-separator", accepted}).decimal_separator);
  }
  for (const std::string refused : {"0", "9", "+", "-", "e", "E", " ", "\t", "\n", "\x7f", "\u00a0",
                                    "\u202f", "\u2009", "\u0085", "", ",,", "\xc3"}) {
    SCOPED_TRACE(testing::PrintToString(refused));
    EXPECT_THROW(ParseOptions({"--decimal-separator", refused}), UsageError);
  }
}

TEST(HelpText, NamesEveryOptionAndExitStatus) {
  const std::string help = HelpText();
  for (const char* part :
       {"-l, --length=", "-s, --size=", "-b, --audio-bitrate=", "-a, --audio-size=",
        "-f, --audio-file=", "--decimal-separator=", "-B, --bitrate-only", "--json",
        "--window-rules", "-h, --help", "-V, --version", "H:M:S, M:S or seconds",
        "rounds the length up", "\n  0  ", "\n  1  ", "\n  2  ", "\n  3  "}) {
    SCOPED_TRACE(part);
    EXPECT_NE(help.find(part), std::string::npos);
  }
}

}  // namespace
}  // namespace tovrate::cli
