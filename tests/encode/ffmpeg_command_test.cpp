// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The command lines of the passes, the mux and the cut.
#include "encode/ffmpeg_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "encode/encode_errors.h"

namespace tovrate::encode {
namespace {

using Words = std::vector<std::string>;

// The words that open each ffmpeg command here. Progress goes to descriptor 3, apart from stdout
// and stderr. With -nostdin nobody could answer a question about overwriting, so -y is needed
// wherever the output file exists already, as the temporary file of OutputFile does.
const Words kStart = {"ffmpeg", "-nostdin",  "-hide_banner", "-nostats", "-loglevel",
                      "error",  "-progress", "pipe:3",       "-y"};

// The copy leaves kStart unchanged for the next expectation; `rest` follows it in the order given.
Words Starting(Words rest) {
  Words words = kStart;
  words.insert(words.end(), rest.begin(), rest.end());
  return words;
}

// The smallest two-pass job. Length, audio, subtitles and preset keep their defaults, so a test
// sets just the fields it looks at.
FilmJob X264Job() {
  FilmJob job;
  job.source = "film.vob";
  job.video_encoder = "libx264";
  job.encoder_options = {"-preset", "slow"};
  job.pass_log_prefix = "out/.film.avi.tovrate-1.passlog";
  return job;
}

TEST(FfmpegCommandTest, TwoPassesOfX264WithTheSourcesAudioCopied) {
  const FilmJob job = X264Job();
  // The first pass is run for its statistics: audio, subtitles and data are switched off and the
  // picture goes to /dev/null. The container is still named, because /dev/null has no extension to
  // choose it from.
  EXPECT_EQ(FirstPassCommand(job, 958, "avi"),
            Starting({"-i",           "film.vob",
                      "-map",         "0:v:0",
                      "-c:v",         "libx264",
                      "-preset",      "slow",
                      "-b:v",         "958k",
                      "-pass",        "1",
                      "-passlogfile", "out/.film.avi.tovrate-1.passlog",
                      "-an",          "-sn",
                      "-dn",          "-f",
                      "avi",          "/dev/null"}));
  // The bitrate belongs to the call and may differ between passes, here 958 and then 955, but the
  // -passlogfile prefix must be the same or the second pass would not find the statistics. An
  // empty audio list means copying the source's tracks; the question mark in "0:a?" lets a source
  // without audio through.
  EXPECT_EQ(SecondPassCommand(job, 955, "avi", "out/tmp.avi", true),
            Starting({"-i",
                      "film.vob",
                      "-map",
                      "0:v:0",
                      "-c:v",
                      "libx264",
                      "-preset",
                      "slow",
                      "-b:v",
                      "955k",
                      "-pass",
                      "2",
                      "-passlogfile",
                      "out/.film.avi.tovrate-1.passlog",
                      "-map",
                      "0:a?",
                      "-c:a",
                      "copy",
                      "-map_chapters",
                      "-1",
                      "-f",
                      "avi",
                      "out/tmp.avi"}));
}

// Two numberings run side by side. Inputs count the film as 0, then the audio files, then the
// subtitles, so commentary.ac3 is input 1 and en.srt input 2. Output tracks count each entry of
// the audio list, so the film's track 1, third in the list, is mapped as "0:a:1" but set up by
// "-c:a:2". Mixing the two up would give a codec or bitrate to the wrong track.
TEST(FfmpegCommandTest, AudioTracksInTheirOrderAndSubtitlesAfterThem) {
  FilmJob job = X264Job();
  job.encoder_options.clear();
  // Written with six decimals, as "90.500000". It stands after the last input because ffmpeg would
  // apply a -t placed before an -i to that input alone.
  job.length_seconds = 90.5;
  // A kFile entry is copied from its own input. A bitrate of 0, as for pcm_s16le, leaves out -b:a
  // for that track. ffmpeg counts its dca encoder as experimental and refuses it without "-strict
  // -2".
  job.audio = {
      {AudioJob::Kind::kEncode, 0, "aac", 128, ""},
      {AudioJob::Kind::kFile, 0, "", 0, "commentary.ac3"},
      {AudioJob::Kind::kEncode, 1, "dca", 768, ""},
      {AudioJob::Kind::kEncode, 2, "pcm_s16le", 0, ""},
  };
  job.subtitles = {"en.srt", "ru.srt"};
  job.subtitle_codec = "mov_text";
  EXPECT_EQ(SecondPassCommand(job, 1000, "mp4", "tmp.mp4", true),
            Starting({"-i",
                      "film.vob",
                      "-i",
                      "commentary.ac3",
                      "-i",
                      "en.srt",
                      "-i",
                      "ru.srt",
                      "-t",
                      "90.500000",
                      "-map",
                      "0:v:0",
                      "-c:v",
                      "libx264",
                      "-b:v",
                      "1000k",
                      "-pass",
                      "2",
                      "-passlogfile",
                      "out/.film.avi.tovrate-1.passlog",
                      "-map",
                      "0:a:0",
                      "-c:a:0",
                      "aac",
                      "-b:a:0",
                      "128k",
                      "-map",
                      "1:a:0",
                      "-c:a:1",
                      "copy",
                      "-map",
                      "0:a:1",
                      "-c:a:2",
                      "dca",
                      "-b:a:2",
                      "768k",
                      "-map",
                      "0:a:2",
                      "-c:a:3",
                      "pcm_s16le",
                      "-strict",
                      "-2",
                      "-map",
                      "2:s",
                      "-map",
                      "3:s",
                      "-c:s",
                      "mov_text",
                      "-map_chapters",
                      "-1",
                      "-f",
                      "mp4",
                      "tmp.mp4"}));
  // Without the subtitles (mkvmerge takes them), their inputs go too.
  const Words without = SecondPassCommand(job, 1000, "matroska", "tmp.mkv", false);
  // An input left behind would still be opened by ffmpeg, and it would shift the input numbers for
  // nothing.
  EXPECT_EQ(std::count(without.begin(), without.end(), "en.srt"), 0);
  EXPECT_EQ(std::count(without.begin(), without.end(), "-c:s"), 0);
}

// --preset goes to both passes right after the codec, before the user's
// options; an encoder without presets gets none.
TEST(FfmpegCommandTest, ThePresetComesBeforeTheUsersOptions) {
  FilmJob job = X264Job();
  job.preset = "veryfast";
  job.encoder_options = {"-tune", "film"};
  // Compared as one unbroken run of words, so the test checks their order and that nothing stands
  // between them. ffmpeg takes the later of two equal options, which is why the user's own have to
  // follow the preset.
  const Words expected = {"-c:v", "libx264", "-preset", "veryfast", "-tune", "film", "-b:v"};
  for (const Words& command :
       {FirstPassCommand(job, 900, "mp4"), SecondPassCommand(job, 900, "mp4", "tmp.mp4", true)}) {
    // std::search returns the end of the range when the run is not found.
    EXPECT_NE(std::search(command.begin(), command.end(), expected.begin(), expected.end()),
              command.end());
    // The run alone would not show a second -preset elsewhere in the command.
    EXPECT_EQ(std::count(command.begin(), command.end(), "-preset"), 1);
  }
  job.video_encoder = "libvpx-vp9";
  job.preset.clear();
  // An empty preset drops the option's name as well; "-preset" left without a value would swallow
  // the next word.
  const Words vp9 = FirstPassCommand(job, 900, "matroska");
  EXPECT_EQ(std::count(vp9.begin(), vp9.end(), "-preset"), 0);
}

// For libx265 the pass number and the statistics file travel inside -x265-params and -pass is
// absent. The user's own -x265-params must be merged into the same value, since a second one would
// replace the first and lose the pass. The parts are joined by colons, the encode's own first and
// the user's aq-mode=3 last.
TEST(FfmpegCommandTest, X265TakesItsPassesInItsOwnParameters) {
  FilmJob job = X264Job();
  job.video_encoder = "libx265";
  job.encoder_options = {"-x265-params", "aq-mode=3", "-preset", "fast"};
  const Words first = FirstPassCommand(job, 800, "matroska");
  const auto parameters = std::find(first.begin(), first.end(), "-x265-params");
  // An ASSERT, because the next check reads the word after the one found.
  ASSERT_NE(parameters, first.end());
  EXPECT_EQ(*(parameters + 1),
            "pass=1:stats=out/.film.avi.tovrate-1.passlog-0.log:log-level=error:aq-mode=3");
  // The statistics name ends in "-0.log", the ending ffmpeg itself gives to a -passlogfile prefix,
  // so x265's file is named like that of the other encoders.
  EXPECT_EQ(std::count(first.begin(), first.end(), "-x265-params"), 1);
  EXPECT_EQ(std::count(first.begin(), first.end(), "-pass"), 0);
  // Taking -x265-params out of the user's options must not lose the others beside it.
  EXPECT_NE(std::find(first.begin(), first.end(), "fast"), first.end());
  const Words second = SecondPassCommand(job, 800, "matroska", "tmp.mkv", true);
  // The second pass differs in the pass number but names the same statistics file, which it reads.
  EXPECT_NE(std::find(second.begin(), second.end(),
                      "pass=2:stats=out/.film.avi.tovrate-1.passlog-0.log:log-level=error:"
                      "aq-mode=3"),
            second.end());
}

TEST(FfmpegCommandTest, WhatTheEncodeSetsItselfIsRefusedInTheUsersOptions) {
  // Audio options such as -b:a pass, although their video counterparts are refused.
  EXPECT_NO_THROW(CheckEncoderOptions({"-preset", "slow", "-bf", "3", "-b:a", "96k"}));
  // Both spellings of the video codec option are here: -vcodec is ffmpeg's older name for -c:v,
  // and checking one of them would let the other override the chosen encoder.
  for (const char* option : {"-b:v", "-pass", "-passlogfile", "-c:v", "-vcodec", "-f", "-map"}) {
    try {
      // The refused option comes after a good one, so the check has to look beyond the first pair.
      CheckEncoderOptions({"-preset", "slow", option, "x"});
      ADD_FAILURE() << option;
    } catch (const EEncoderOptionsError& error) {
      EXPECT_EQ(error.what(), "'" + std::string(option) + "' is set by the encode itself");
    }
  }
  EXPECT_FALSE(CanRunTwoPasses("libsvtav1"));
  EXPECT_TRUE(CanRunTwoPasses("libvpx-vp9"));
  EXPECT_EQ(SubtitleCodecFor("matroska"), "copy");
  EXPECT_EQ(SubtitleCodecFor("mp4"), "mov_text");
  // No value means that the container takes no subtitles from the encode, which is different from
  // "copy".
  EXPECT_EQ(SubtitleCodecFor("avi"), std::nullopt);
}

TEST(FfmpegCommandTest, TheCutsByEitherMuxer) {
  // Two times make three parts. They are joined by a comma with six decimals each, so 1000.04
  // becomes "1000.040000". The muxer fills in %d, counting from 1 instead of its usual 0, and each
  // part's timestamps start anew.
  EXPECT_EQ(
      SegmentCommand("ffmpeg", "whole.mkv", "matroska", {1.5, 1000.04}, "part-%d.mkv"),
      Starting({"-fflags", "+genpts", "-i", "whole.mkv", "-map", "0", "-c", "copy", "-f", "segment",
                "-segment_format", "matroska", "-segment_times", "1.500000,1000.040000",
                "-segment_start_number", "1", "-reset_timestamps", "1", "part-%d.mkv"}));
  // mkvmerge wants a unit after the time, hence the "s" in "timestamps:2700.500000s". Subtitles
  // are further input files behind the film, with no mapping.
  EXPECT_EQ(MkvmergeCommand("mkvmerge", "whole.mkv", {"en.srt"}, {2700.5}, "part-%d.mkv"),
            (Words{"mkvmerge", "--quiet", "--split", "timestamps:2700.500000s", "-o", "part-%d.mkv",
                   "whole.mkv", "en.srt"}));
  // With no times the whole --split option goes, so the output name is used as it stands and needs
  // no %d.
  EXPECT_EQ(MkvmergeCommand("mkvmerge", "in.mkv", {}, {}, "out.mkv"),
            (Words{"mkvmerge", "--quiet", "-o", "out.mkv", "in.mkv"}));
}

}  // namespace
}  // namespace tovrate::encode
