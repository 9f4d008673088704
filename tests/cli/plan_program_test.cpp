// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// tovrate-calc's plan mode and check, run as scripts run them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "plan/audio_codec.h"
#include "plan/container.h"
#include "plan/encoder_margin.h"
#include "plan/media.h"
#include "plan/muxer.h"
#include "tests/cli/calc_program.h"
#include "tests/support/hostile_films.h"

namespace tovrate {
namespace {

using Json = nlohmann::json;

// Feeds argument lists to the calculator through the base fixture's Run and asserts on the exit
// status, output and error text that come back. Plan adds --json and returns the parsed object for
// tests that compare fields; refusals, warnings and readable text are tested through Run itself.
// ExpectConsistent recomputes the video bytes and the bitrate from the other fields of the same
// object, so a test can check the sums without fixing the overhead or the margin. The statuses
// expected are 0 for a usable result, 1 for a missing file, 2 for refused arguments and 3 for a
// film that does not fit.
class PlanProgramTest : public CalcProgramTest {
 protected:
  // A plan that must succeed, as its JSON object.
  Json Plan(std::vector<std::string> arguments, const std::string& env = kEnglishLocale) {
    // The list is taken by value, so --json goes into a copy and a caller can go on extending its
    // own arguments for the next plan.
    arguments.push_back("--json");
    const CalcResult r = Run(arguments, env);
    // This cannot be an ASSERT, which returns no value and so does not compile in a function that
    // must return one. After a failure the parse still runs, and it throws if the output is not
    // JSON.
    EXPECT_EQ(r.status, 0) << r.err;
    return Json::parse(r.out);
  }
};

// Every byte of the target is accounted for, and the bitrate fills what
// is left for the video, rounded down in thousands of bits.
void ExpectConsistent(const Json& result) {
  // The object is const, so operator[] cannot add a missing key: every field read here must be
  // present in the result.
  const Json& plan = result["plan"];
  std::int64_t audio = 0;
  for (const Json& track : plan["audio_bytes"]) {
    audio += track.get<std::int64_t>();
  }
  const std::int64_t video =
      plan["target_bytes"].get<std::int64_t>() - plan["filesystem_bytes"].get<std::int64_t>() -
      audio - plan["extra_bytes"].get<std::int64_t>() - plan["overhead_bytes"].get<std::int64_t>() -
      plan["margin_bytes"].get<std::int64_t>();
  EXPECT_EQ(plan["video_bytes"], video);
  // The length must be above zero. For example, 100000000 bytes over 5400 s are 800000 kbit, or
  // 148.1 kbit/s, and the plan must say 148: rounding up would ask for more bytes than there are.
  const double length = result["length_s"].get<double>();
  EXPECT_EQ(plan["encoder_bitrate_kbps"],
            static_cast<std::int64_t>(std::floor(static_cast<double>(video) * 8 / 1000 / length)));
}

// The 800 preset read as MiB is larger than a 90-minute CD; planned for the
// disc itself, the film fits it with its file system.
TEST_F(PlanProgramTest, ANinetyMinuteCdWithAnAvi) {
  // No length or audio is given, so the defaults hold: 5400 s, which at 25 frames/s makes the
  // 135000 frames counted below, and one soundtrack of 86400000 bytes.
  const Json result = Plan({"--media", "cd90", "--container", "avi", "--fps", "25"});
  const Json& plan = result["plan"];
  EXPECT_EQ(result["length_s"], 5400);  // the report's start length
  EXPECT_EQ(result["fps"], "25/1");
  // A CD holds 75 sectors a second, here of 2048 bytes each, so 90 minutes are 829440000 bytes,
  // against the 838860800 of 800 MiB.
  EXPECT_EQ(plan["target_bytes"], 90 * 60 * 75 * 2048);
  EXPECT_LT(plan["target_bytes"].get<std::int64_t>(), 800 * 1024 * 1024);
  EXPECT_GT(plan["filesystem_bytes"].get<std::int64_t>(), 0);
  // The report's soundtrack, 128 kbit/s, as the encoder counts it.
  EXPECT_EQ(plan["audio_bytes"], Json::array({128000 / 8 * 5400}));
  EXPECT_EQ(plan["extra_bytes"], 0);
  // Every video and audio packet of an AVI costs bytes: more than 24 a frame.
  EXPECT_GT(plan["overhead_bytes"].get<std::int64_t>(), 135000 * 24);
  ExpectConsistent(result);

  // The same plan with -B must print the JSON plan's bitrate and a newline and nothing else, on
  // either stream, so that a script can take the output as a number.
  const CalcResult bitrate = Run({"--media", "cd90", "--container", "avi", "--fps", "25", "-B"});
  EXPECT_EQ(bitrate.status, 0);
  EXPECT_EQ(bitrate.out, std::to_string(plan["encoder_bitrate_kbps"].get<std::int64_t>()) + "\n");
  EXPECT_EQ(bitrate.err, "");
}

// The expected numbers follow from the arguments: 700 x 1048576 is 734003200, and 192 and 96
// kbit/s over 3600 s are 86400000 and 43200000 bytes. For the overhead and the bitrate just the
// end of the line is looked for, so their values are free to change.
TEST_F(PlanProgramTest, TheTextNamesEveryPartAndTheUnit) {
  const CalcResult r = Run({"--size", "700", "--container", "mkv", "--muxer", "mkvmerge", "--fps",
                            "23.976", "-l", "1:00:00", "-b", "192", "-b", "96"});
  EXPECT_EQ(r.status, 0) << r.err;
  for (const char* part :
       {"length:               3600 s\n", "frame rate:           23976/1000 frames/s\n",
        "target:               734003200 bytes (700 MiB)\n", "file system:          0 bytes\n",
        "audio 1:              86400000 bytes\n", "audio 2:              43200000 bytes\n",
        "extra files:          0 bytes\n", "bytes (mkv (mkvmerge))\n",
        " kbit/s (1 kbit = 1000 bits, as encoders count)\n"}) {
    // Each part may stand anywhere in the text; the order of the lines is not checked.
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
  }
}

// Each audio option is a track; files are measured, and a file that is no
// film has its packets assumed from the codec, with a warning.
TEST_F(PlanProgramTest, SeveralTracksAndExtraFiles) {
  const std::string track = MakeFile("track.bin", 1000);
  const std::string subtitles = MakeFile("film.srt", 4321);
  const std::string chapters = MakeFile("chapters.xml", 79);
  // One track of each sort: a bitrate (128 kbit/s is 16000 bytes a second for 7200 s), a size
  // (10.5 x 1048576 is 11010048 bytes) and a file of 1000 bytes. The plan must list them in this
  // order.
  const CalcResult r =
      Run({"--media",    "dvd+r",        "--container", "mp4",          "--fps",
           "30000/1001", "--length",     "2:00:00",     "-b",           "128",
           "-a",         "10.5",         "-f",          track,          "--audio-codec",
           "ac3",        "--extra-file", subtitles,     "--extra-file", chapters,
           "--json"});
  EXPECT_EQ(r.status, 0) << r.err;
  const Json result = Json::parse(r.out);
  EXPECT_EQ(result["plan"]["audio_bytes"], Json::array({16000 * 7200, 11010048, 1000}));
  // Both extra files are added up: 4321 + 79.
  EXPECT_EQ(result["plan"]["extra_bytes"], 4400);
  // The product is 4700372992, beyond a 32-bit int, hence the LL.
  EXPECT_EQ(result["plan"]["target_bytes"], 2295104LL * 2048);
  ExpectConsistent(result);
  // This must be an ASSERT, because the next line reads the first warning and an empty array has
  // none.
  ASSERT_EQ(result["warnings"].size(), 1u);
  EXPECT_EQ(result["warnings"][0]["kind"], "packets-assumed");
  // Searching backwards from position 0 can match only at the start, so a result of 0 means that
  // the text begins with the prefix. The warning goes to the error stream even with --json, which
  // leaves the output parseable.
  EXPECT_EQ(r.err.rfind("warning: --audio-file '" + track + "': ", 0), 0u) << r.err;

  // Without a container the largest overhead is kept back.
  const Json any = Plan({"--media", "dvd+r", "--fps", "25"});
  // Equality is allowed, since one of the three containers may itself have the largest overhead.
  for (const char* container : {"avi", "mkv", "mp4"}) {
    const Json one = Plan({"--media", "dvd+r", "--fps", "25", "--container", container});
    EXPECT_GE(any["plan"]["overhead_bytes"], one["plan"]["overhead_bytes"]) << container;
  }
}

TEST_F(PlanProgramTest, DiscsAndSizesInEitherSeparator) {
  // Target and file system double exactly, because each disc is full size and carries its own file
  // system.
  const Json two = Plan({"--media", "cd80", "--discs", "2", "--container", "avi", "--fps", "25"});
  const Json one = Plan({"--media", "cd80", "--container", "avi", "--fps", "25"});
  EXPECT_EQ(two["plan"]["target_bytes"], 2 * one["plan"]["target_bytes"].get<std::int64_t>());
  EXPECT_EQ(two["plan"]["filesystem_bytes"],
            2 * one["plan"]["filesystem_bytes"].get<std::int64_t>());
  // Each file has its own headers.
  EXPECT_GT(two["plan"]["overhead_bytes"], one["plan"]["overhead_bytes"]);

  // A locale with a decimal comma takes both separators and must give the same plan: 7.5 MiB is
  // 7864320 bytes and 0.5 MiB is 524288. Where the separator is a point, a comma is refused, as a
  // case in ErrorsNameTheirOption shows.
  const Json comma =
      Plan({"--size", "7,5", "--container", "avi", "--fps", "25", "-l", "60", "-a", "0,5"},
           kRussianLocale);
  EXPECT_EQ(comma["plan"]["target_bytes"], 7864320);
  EXPECT_EQ(comma["plan"]["audio_bytes"], Json::array({524288}));
  const Json point =
      Plan({"--size", "7.5", "--container", "avi", "--fps", "25", "-l", "60", "-a", "0.5"},
           kRussianLocale);
  EXPECT_EQ(point["plan"], comma["plan"]);
}

TEST_F(PlanProgramTest, NoRoomForVideoIsNotUsable) {
  // 50 MiB are 52428800 bytes, less than the default soundtrack's 86400000 alone. The bitrate is
  // then printed as 0 rather than as a negative number, and status 3 tells a script not to use it.
  const CalcResult r = Run({"--size", "50", "--container", "mkv", "--fps", "25", "-B"});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, "0\n");
  EXPECT_EQ(r.err,
            "warning: the audio, the extra files and the container's overhead leave no room for "
            "video in the target\n");
  // Run is used here because Plan expects status 0; the JSON is still complete enough to carry the
  // warning.
  const CalcResult json = Run({"--size", "50", "--container", "mkv", "--fps", "25", "--json"});
  EXPECT_EQ(json.status, 3);
  EXPECT_EQ(Json::parse(json.out)["warnings"][0]["kind"], "no-room");
}

// The names of a plan table's rows, as a refusal lists them: "a, b, c".
template <typename Row>
std::string TableNames(std::span<const Row> rows) {
  // Row is deduced only from an argument that already is a span of const rows; a vector or an
  // array would have to be converted first. Reading the table itself keeps the expected messages
  // in step with its rows and their order.
  std::string names;
  for (const Row& row : rows) {
    names += (names.empty() ? "" : ", ") + std::string(row.name);
  }
  return names;
}

// Arguments that cannot be used give status 2 before the files they name are looked at: several
// cases name files that were never made and must still be refused for the option, not for the
// missing file.
TEST_F(PlanProgramTest, ErrorsNameTheirOption) {
  // Each pair is an argument list and its message, without the prefix and newline that the loop
  // adds. Bare sizes count MiB, so 9e12 passes the 1e15 limit on the number but makes about 9.4e18
  // bytes, more than a signed 64-bit count holds, while 0.0000001 is about a tenth of a byte. A
  // track of 1e14 kbit/s over the default 5400 s would be 6.75e19 bytes.
  const std::vector<std::pair<std::vector<std::string>, std::string>> usage = {
      {{"--media", "cd100", "--fps", "25"},
       "--media: unknown medium 'cd100' (" + TableNames(plan::Media()) + ")"},
      {{"--container", "ogm", "--fps", "25"},
       "--container: unknown container 'ogm' (" + TableNames(plan::Containers()) + ")"},
      {{"--container", "avi", "--muxer", "mkvmerge", "--fps", "25"},
       "--muxer: mkvmerge needs --container mkv"},
      {{"--container", "mkv", "--muxer", "mencoder", "--fps", "25"},
       "--muxer: unknown muxer 'mencoder' (" + TableNames(plan::Muxers()) + ")"},
      {{"--media", "cd80", "--discs", "0", "--fps", "25"},
       "--discs: '0' is not a whole number from 1 to 99"},
      {{"--media", "cd80", "--discs", "100", "--fps", "25"},
       "--discs: '100' is not a whole number from 1 to 99"},
      {{"--media", "cd80", "--fps", "0"},
       "--fps: '0' is not a frame rate (25, 23.976, 30000/1001)"},
      {{"--media", "cd80", "--fps", "25", "--audio-codec", "flac"},
       "--audio-codec: unknown codec 'flac' (" + TableNames(plan::AudioCodecs()) + ")"},
      {{"--media", "cd80", "--fps", "25", "--audio-codec", "AAC"},
       "--audio-codec: unknown codec 'AAC' (" + TableNames(plan::AudioCodecs()) + ")"},
      {{"--container", "", "--fps", "25"},
       "--container: unknown container '' (" + TableNames(plan::Containers()) + ")"},
      {{"--media", "cd80"}, "--fps: a plan needs the frame rate, or --source"},
      {{"--fps", "25"}, "--fps: needs --container or --media"},
      {{"-s", "700", "--extra-file", "x.srt"}, "--extra-file: needs --container or --media"},
      {{"--media", "cd80", "--size", "700", "--fps", "25"}, "--size: does not go with --media"},
      // Beyond a 64-bit count of bytes, and less than one byte.
      {{"--size", "70222222222222222222222222222222", "--container", "avi", "--fps", "25"},
       "--size: '70222222222222222222222222222222' is too large (at most 1e15)"},
      {{"--size", "9e12", "--container", "avi", "--fps", "25"},
       "--size: '9e12' is no size of a file"},
      {{"--size", "0.0000001", "--container", "avi", "--fps", "25"},
       "--size: '0.0000001' is no size of a file"},
      {{"--media", "cd80", "--fps", "25", "--window-rules"},
       "--window-rules: does not go with a plan"},
      {{"--check", "a.avi"}, "--check: needs --media or --size"},
      {{"--check", "a.avi", "--size", "700", "-B"}, "--bitrate-only: does not go with --check"},
      {{"--media", "cd80", "--fps", "25", "-b", "-5"}, "--audio-bitrate: '-5' is negative"},
      {{"--media", "cd80", "--fps", "25", "-b", "128", "-b", "-5"},
       "--audio-bitrate: '-5' is negative"},
      {{"--media", "cd80", "--fps", "25", "extra"},
       "'extra': unexpected argument (no option takes it)"},
      // A plan reads its numbers as strictly, before any file.
      {{"--size", "7.5.1", "--container", "avi", "--fps", "25"}, "--size: '7.5.1' is not a number"},
      {{"--media", "cd80", "--fps", "25", "-a", "nan", "--source", Path("none.avi")},
       "--audio-size: 'nan' is not a number"},
      {{"--media", "cd80", "--fps", "25", "-b", "1e14"},
       "--audio-bitrate: '1e14' makes the track larger than 9e18 bytes"},
      {{"--size", "1,5", "--check", Path("none.avi")},
       "--size: '1,5' has ',' but the decimal separator is '.'"},
  };
  for (const auto& [arguments, message] : usage) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const CalcResult r = Run(arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The whole error stream is compared, so a second message or a warning beside the refusal
    // fails the case too.
    EXPECT_EQ(r.err, "error: " + message + "\n");
  }

  // A missing file is status 1, apart from the status 2 of wrong arguments. With --json the error
  // is an object in the output, so a script that parses the output can tell the kind of failure.
  const CalcResult missing =
      Run({"--media", "cd80", "--fps", "25", "--extra-file", Path("none.srt"), "--json"});
  EXPECT_EQ(missing.status, 1);
  const Json error = Json::parse(missing.out)["error"];
  EXPECT_EQ(error["kind"], "file");
  EXPECT_EQ(error["message"], "--extra-file '" + Path("none.srt") + "': does not exist.");
}

// The encoders' margin is kept back from the video and named in the text:
// the video encoder's on what is left for the video, the audio codec's on
// the tracks at a bitrate.
TEST_F(PlanProgramTest, TheEncodersMarginIsKeptBack) {
  const std::vector<std::string> film = {"--size", "700", "--container", "mkv",
                                         "--fps",  "25",  "-l",          "5400"};
  // The film itself stays unchanged, as the list to which each variant below adds its options.
  std::vector<std::string> arguments = film;
  const Json x264 = Plan(arguments);
  arguments.insert(arguments.end(), {"--video-codec", "x264"});
  EXPECT_EQ(Plan(arguments), x264);  // the default
  const Json& plan = x264["plan"];
  ExpectConsistent(x264);
  // The film has one default track of 86400000 bytes, so the lower bound on the margin below is
  // 198720 bytes.
  const std::int64_t audio = plan["audio_bytes"][0].get<std::int64_t>();
  const std::int64_t margin = plan["margin_bytes"].get<std::int64_t>();
  const std::int64_t video = plan["video_bytes"].get<std::int64_t>();
  // AAC's +0.23 % and more, and a per cent or two of a 90-minute film's
  // video.
  EXPECT_GT(margin, audio * 23 / 10000);
  // The video's bytes are what remains after the margin, so the margin is added back to get the
  // amount it was taken from. The audio's part of the margin counts against the 2 % as well.
  EXPECT_LT(margin, (video + margin) * 2 / 100);
  EXPECT_EQ(x264["warnings"], Json::array());

  // A file's track is made already: it keeps no margin.
  const std::string track = MakeFile("track.m4a", static_cast<std::size_t>(audio));
  arguments = film;
  arguments.insert(arguments.end(), {"-f", track});
  // The program runs twice: first without --json for its status, then, if that is 0, with --json
  // added to a copy of the arguments. A failure leaves a null, and the ASSERT below stops the test
  // before any field of it is read.
  const Json from_file = Run(arguments).status == 0 ? Json::parse(Run([&] {
                                                                    auto json = arguments;
                                                                    json.push_back("--json");
                                                                    return json;
                                                                  }())
                                                                      .out)
                                                    : Json();
  ASSERT_FALSE(from_file.is_null());
  EXPECT_LT(from_file["plan"]["margin_bytes"], margin);
  ExpectConsistent(from_file);

  const CalcResult text = Run(film);
  EXPECT_EQ(text.status, 0) << text.err;
  // The text must give the same margin as the JSON plan of the same film. The newline in front
  // ties the match to the start of a line, and the video's percentage, which stands between this
  // part and the next one, is left unchecked.
  EXPECT_NE(
      text.out.find("\nencoder margin:       " + std::to_string(margin) + " bytes (x264 medium +"),
      std::string::npos)
      << text.out;
  EXPECT_NE(text.out.find(" of the video; aac +0.40 % of the audio at a bitrate)\n"),
            std::string::npos)
      << text.out;
}

// Where an encoder's overshoot is not known, the plan keeps none and says
// so; a film shorter than the shortest measured keeps that one's.
TEST_F(PlanProgramTest, AnUnknownMarginIsAWarning) {
  const std::vector<std::string> film = {"--size", "700", "--container", "mkv", "--fps", "25"};
  struct Case {
    std::vector<std::string> arguments;
    std::string warning;  // the start of the one warning
  };
  // Three situations share one kind of warning: no margin is known for the encoder or the codec,
  // the film is shorter than those measured, or the preset was not measured. The texts are cut off
  // before details such as the measured lengths, and each plan still succeeds with status 0.
  const Case cases[] = {
      {{"--video-codec", "svt-av1"}, "no margin is kept for the video: svt-av1: ffmpeg 5.1"},
      {{"--video-codec", "vp9"}, "no margin is kept for the video: vp9: libvpx-vp9's two"},
      {{"--audio-codec", "dts"},
       "no margin is kept for the tracks at a bitrate: dts: it was not measured;"},
      {{"--audio-codec", "opus"},
       "no margin is kept for the tracks at a bitrate: opus: libopus keeps no bitrate"},
      {{"--length", "3"}, "x264 medium's margin was measured on films of "},
      {{"--preset", "ultrafast"},
       "x264's preset ultrafast was not measured; the worst of the presets measured ("},
      {{"--video-codec", "x265", "--preset", "slow"},
       "x265's preset slow was not measured; the worst of the presets measured (medium) is "
       "kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.warning);
    std::vector<std::string> arguments = film;
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    // The arguments are run once for the warning's text on the error stream and once more as JSON
    // for its kind and count.
    const CalcResult r = Run(arguments);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.rfind("warning: " + c.warning, 0), 0u) << r.err;
    const Json result = Plan(arguments);
    ASSERT_EQ(result["warnings"].size(), 1u);
    EXPECT_EQ(result["warnings"][0]["kind"], "margin-unknown");
    ExpectConsistent(result);
  }
  // An encoder without a known margin and a track from a file leave nothing to keep a margin for,
  // so the sum must be exactly 0. The loop cannot ask this of svt-av1, as the default track at a
  // bitrate still has its own margin there.
  std::vector<std::string> arguments = film;
  arguments.insert(arguments.end(), {"--video-codec", "svt-av1", "-f", MakeFile("a.mp3", 10)});
  EXPECT_EQ(Plan(arguments)["plan"]["margin_bytes"], 0);

  const CalcResult unknown = Run({"--media", "cd80", "--fps", "25", "--video-codec", "xvid"});
  EXPECT_EQ(unknown.status, 2);
  // Only the first line is compared, so the program may write more after it. Without a newline,
  // find gives npos and substr takes the whole text.
  EXPECT_EQ(unknown.err.substr(0, unknown.err.find('\n')),
            "error: --video-codec: unknown encoder 'xvid' (x264, x265, svt-av1, vp9)");
  const CalcResult alone = Run({"--video-codec", "x264"});
  EXPECT_EQ(alone.status, 2);
  EXPECT_EQ(alone.err.substr(0, alone.err.find('\n')),
            "error: --video-codec: needs --container or --media");
}

// --size takes a unit; the target names it. The report keeps its own MB
// and takes only the units that are its own.
// Each preset keeps the margin measured for it, as the table has it; one
// not measured keeps the worst of those that were; vp9 has no preset.
TEST_F(PlanProgramTest, APresetKeepsItsOwnMargin) {
  // The test reads the same table as the program, so it checks that the right row and length are
  // used, not the measured numbers themselves.
  const auto x264 = plan::FindVideoEncoderMargin("x264");
  ASSERT_TRUE(x264.has_value());
  for (const double length : {30.0, 60.0, 5400.0}) {
    SCOPED_TRACE(length);
    // An audio size of 0 takes the soundtrack out of the sum, so margin_bytes is the video's
    // alone. The length goes through int because to_string of a double would write 30.000000.
    const std::vector<std::string> film = {
        "--size",       "700", "--container", "mkv",
        "--fps",        "25",  "--length",    std::to_string(static_cast<int>(length)),
        "--audio-size", "0"};
    const auto kept = [&](const std::string& preset) {
      std::vector<std::string> arguments = film;
      arguments.insert(arguments.end(), {"--preset", preset});
      const Json result = Plan(arguments);
      ExpectConsistent(result);
      // The margin, and the video's bytes before it.
      const auto margin = result["plan"]["margin_bytes"].get<std::int64_t>();
      // The margin is worked out on the room before it is taken off, so that room is restored here
      // for the comparisons with MarginBytes.
      return std::pair{margin, result["plan"]["video_bytes"].get<std::int64_t>() + margin};
    };
    // Without --preset the whole JSON result, warnings included, must equal the one for medium.
    // The lambda is called on the spot to add the option to a copy.
    EXPECT_EQ(Plan(film), [&] {
      std::vector<std::string> arguments = film;
      arguments.insert(arguments.end(), {"--preset", "medium"});
      return Plan(arguments);
    }());
    for (const plan::PresetMargin& preset : x264->presets) {
      SCOPED_TRACE(preset.preset);
      const auto [margin, before] = kept(std::string(preset.preset));
      // A plan at one of these lengths needs an overshoot for every preset in the table, and the
      // star reads it. A preset given another's row would show up here as a different number of
      // bytes.
      EXPECT_EQ(margin, plan::MarginBytes(before, *plan::VideoOvershoot(preset, length)));
    }
    // The name placebo is known to x264 but not measured, so it gets the worst overshoot at this
    // length; a name that is not known, such as fastest below, is refused instead.
    const auto [margin, before] = kept("placebo");
    EXPECT_EQ(margin, plan::MarginBytes(before, *plan::WorstVideoOvershoot(*x264, length)));
  }

  const CalcResult vp9 =
      Run({"--media", "cd80", "--fps", "25", "--video-codec", "vp9", "--preset", "medium"});
  EXPECT_EQ(vp9.status, 2);
  EXPECT_EQ(vp9.err, "error: --preset: vp9 has no preset; --preset goes with x264 and x265\n");
  // Just the first name of the list is pinned, so the presets after it can change without breaking
  // the test.
  const CalcResult unknown = Run({"--media", "cd80", "--fps", "25", "--preset", "fastest"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err.rfind("error: --preset: unknown preset 'fastest' of x264 (ultrafast, ", 0),
            0u);
}

TEST_F(PlanProgramTest, SizesInTheUsersUnits) {
  const std::vector<std::string> film = {"--container", "avi", "--fps", "25", "-l", "60"};
  // A bare number, M and MiB count 1048576 bytes, while KB, MB and GB are powers of ten. The bytes
  // are 64-bit because 4GiB, at 4294967296, is already one more than 32 bits can hold.
  const std::pair<std::string, std::int64_t> sizes[] = {
      {"700", 734003200},   {"700MiB", 734003200}, {"700MB", 700000000}, {"4.7GB", 4700000000},
      {"4GiB", 4294967296}, {"10M", 10485760},     {"2600KB", 2600000},
  };
  for (const auto& [size, bytes] : sizes) {
    SCOPED_TRACE(size);
    std::vector<std::string> arguments = film;
    arguments.insert(arguments.end(), {"--size", size});
    EXPECT_EQ(Plan(arguments)["plan"]["target_bytes"], bytes);
  }
  std::vector<std::string> arguments = film;
  arguments.insert(arguments.end(), {"--size", "700MB"});
  // The target line repeats the user's unit, MB here, where a bare 700 is shown as MiB.
  EXPECT_NE(Run(arguments).out.find("target:               700000000 bytes (700 MB)\n"),
            std::string::npos);
  // The size was inserted last, so replacing the last element changes the value of --size and
  // nothing else.
  arguments.back() = "700XB";
  const CalcResult unknown = Run(arguments);
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err.rfind("error: --size: '700XB': unknown unit 'XB' (", 0), 0u);

  // A check reads --size the same way: a film padded to 20,001 bytes is
  // one over 20KB.
  const std::string file = Path("film.mkv");
  ASSERT_TRUE(films::MakeFilm(file, 1, "-c:v mpeg4 -c:a aac"));
  // The film must start out smaller than 20001 bytes, so that resize_file appends zeros to it;
  // cutting it short would damage the film that the check has to read.
  ASSERT_LT(std::filesystem::file_size(file), 20001u);
  std::filesystem::resize_file(file, 20001);
  // 20KB is 20000 bytes, which leaves -1. Read as 20 x 1024 it would be 20480, and the file would
  // fit with 479 bytes to spare.
  const CalcResult over = Run({"--size", "20KB", "--check", file, "--json"});
  EXPECT_EQ(over.status, 3);
  EXPECT_EQ(Json::parse(over.out)["check"]["files"][0]["left_bytes"], -1);

  // Without --container or --media the same option belongs to the report, which accepts M and MiB
  // as its own unit and refuses MB rather than reading it as 2^20 bytes.
  EXPECT_EQ(Run({"--size", "700M", "-B"}).out, Run({"--size", "700", "-B"}).out);
  EXPECT_EQ(Run({"--size", "700MiB", "-B"}).status, 0);
  const CalcResult report = Run({"--size", "700MB", "-B"});
  EXPECT_EQ(report.status, 2);
  EXPECT_EQ(report.err.substr(0, report.err.find('\n')),
            "error: --size: '700MB': the report counts MB of 2^20 bytes (M or MiB); other units "
            "are for a plan (--container or --media)");
}

// FAT32's largest file: 4 GiB less one byte, one file a "disc".
TEST_F(PlanProgramTest, Fat32IsItsLargestFile) {
  const Json result = Plan({"--media", "fat32", "--container", "mkv", "--fps", "25"});
  EXPECT_EQ(result["plan"]["target_bytes"], 4294967295);
  // The target is already the largest single file, so nothing more is taken off for a file system.
  EXPECT_EQ(result["plan"]["filesystem_bytes"], 0);
  ExpectConsistent(result);
  const Json two = Plan({"--media", "fat32", "--discs", "2", "--container", "mkv", "--fps", "25"});
  // Two discs together may pass the limit of one file, as the film is then split into two files
  // that each keep within it.
  EXPECT_EQ(two["plan"]["target_bytes"], 2 * 4294967295LL);
}

// --size with --discs is one disc's size, as --media is; scripts written
// when it was the size of all of them are warned.
TEST_F(PlanProgramTest, SizeWithDiscsIsEachDiscs) {
  const Json one = Plan({"--size", "700", "--container", "avi", "--fps", "25"});
  const CalcResult r =
      Run({"--size", "700", "--discs", "2", "--container", "avi", "--fps", "25", "--json"});
  EXPECT_EQ(r.status, 0);
  const Json two = Json::parse(r.out);
  // Both discs count in full, 1468006400 bytes in all, and a bare size has no file system to take
  // off, unlike a medium.
  EXPECT_EQ(two["plan"]["target_bytes"], 2 * 734003200LL);
  EXPECT_EQ(two["plan"]["filesystem_bytes"], 0);
  ASSERT_EQ(two["warnings"].size(), 1u);
  EXPECT_EQ(two["warnings"][0]["kind"], "size-per-disc");
  EXPECT_EQ(r.err,
            "warning: --size is now the size of each disc; 2 x 700 MiB make 1468006400 bytes in "
            "all (before, --size was shared by the 2 discs)\n");
  // Twice the target, twice the headers: about twice the video of one disc.
  EXPECT_GT(two["plan"]["video_bytes"].get<std::int64_t>(),
            2 * one["plan"]["video_bytes"].get<std::int64_t>() - 100000);
  // The warning needs both --size and more than one disc: a medium was named in the first run, and
  // with one disc the old and the new meaning are the same.
  EXPECT_EQ(Run({"--media", "cd80", "--discs", "2", "--container", "avi", "--fps", "25"}).err, "");
  EXPECT_EQ(Run({"--size", "700", "--discs", "1", "--container", "avi", "--fps", "25"}).err, "");
}

// Films whose headers do not tell their audio's size (ffmpeg's MKV) are
// checked by their size alone; these are padded to round sizes. --size is
// one disc's, as --media is.
TEST_F(PlanProgramTest, CheckStandsEachFileAgainstItsDisc) {
  const std::string first = Path("cd1.mkv");
  const std::string second = Path("cd2.mkv");
  for (const auto& [path, size] : {std::pair{first, 500000}, std::pair{second, 600000}}) {
    ASSERT_TRUE(films::MakeFilm(path, 1, "-c:v mpeg4 -c:a aac"));
    // Fixed sizes make every number in the expected text exact, however large the encoded film
    // turned out.
    std::filesystem::resize_file(path, size);
  }
  // Each disc has 524288 bytes: the first file leaves 24288, which is 4.63 % of the disc, and the
  // second is 75712 over. Status 3 is expected although the first file fits, because one that does
  // not is enough.
  const CalcResult r = Run({"--size", "0.5", "--discs", "2", "--check", first, second});
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err,
            "warning: --size is now the size of each disc; 2 x 0.5 MiB make 1048576 bytes in all "
            "(before, --size was shared by the 2 discs)\n");
  EXPECT_EQ(r.out, "file:                 " + first +
                       "\n"
                       "  size:               500000 bytes\n"
                       "  usable:             524288 bytes\n"
                       "  result:             fits, 24288 bytes left (4.63 %)\n"
                       "file:                 " +
                       second +
                       "\n"
                       "  size:               600000 bytes\n"
                       "  usable:             524288 bytes\n"
                       "  result:             over by 75712 bytes (-14.44 %)\n"
                       "all files:            1100000 bytes of 1048576 bytes: over by 51424 bytes "
                       "(-4.90 %)\n");

  // The files come from two --check options with other options between them, and both must be
  // collected in the order given.
  const CalcResult json =
      Run({"--media", "cd80", "--check", first, "--json", "--discs", "2", "--check", second});
  EXPECT_EQ(json.status, 0) << json.err;
  const Json check = Json::parse(json.out)["check"];
  // An 80-minute CD has 80 x 60 x 75 = 360000 sectors. The file system's share is read from a plan
  // for one such disc, so the check and the plan must agree on the room a disc offers.
  const std::int64_t usable =
      360000LL * 2048 -
      Json::parse(Run({"--media", "cd80", "--fps", "25", "--json"}).out)["plan"]["filesystem_bytes"]
          .get<std::int64_t>();
  ASSERT_EQ(check["files"].size(), 2u);
  EXPECT_EQ(check["files"][0]["path"], first);
  EXPECT_EQ(check["files"][0]["usable_bytes"], usable);
  EXPECT_EQ(check["files"][0]["fits"], true);
  // What the headers do not tell is a JSON null, which a reader can tell apart from a measured 0.
  EXPECT_EQ(check["files"][0]["overhead_bytes"], nullptr);
  EXPECT_EQ(check["files"][0]["corrected_bitrate_kbps"], nullptr);
  EXPECT_EQ(check["total"]["usable_bytes"], 2 * usable);
  EXPECT_EQ(check["total"]["size_bytes"], 1100000);

  // As with a plan's files, a film that does not exist is status 1, and the message names the
  // option and the path.
  const CalcResult missing = Run({"--size", "1", "--check", Path("none.avi")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "error: --check '" + Path("none.avi") + "': does not exist.\n");
}

}  // namespace
}  // namespace tovrate
