// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Loading a film reader module and reading through it: modules that are
// not of this program refused with their reason, facts that a module must
// not give refused, and the real module on films that ffmpeg makes.
#include "reader/film_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/hostile_films.h"
#include "tests/support/temp_folder.h"

namespace tovrate::reader {
namespace {

class FilmReaderTest : public TempFolderTest {
 protected:
  // Runs ffmpeg with `arguments` to make the film `name` and gives its path.
  std::string MakeFilm(const std::string& name, const std::string& arguments) const {
    const std::string path = Path(name);
    EXPECT_TRUE(films::Ffmpeg(arguments, path)) << arguments;
    return path;
  }

  // A film with `streams` audio streams of a tenth of a second (one
  // encoding thread each: a thread pool for every stream takes seconds).
  std::string MakeFilmWithAudioStreams(int streams) const {
    std::string maps;
    for (int i = 0; i < streams; ++i) {
      maps += " -map 0:a";
    }
    return MakeFilm("streams-" + std::to_string(streams) + ".mkv",
                    "-f lavfi -i sine=d=0.1" + maps + " -c:a mp2 -threads 1");
  }

  // The error that `read` throws, an EFilmError; "" when it throws none.
  template <typename Read>
  static std::string FilmError(Read read) {
    try {
      (void)read();
    } catch (const EFilmError& error) {
      EXPECT_EQ(error.Kind(), ErrorKind::kFilm);
      return error.what();
    }
    return "";
  }
};

TEST_F(FilmReaderTest, ModulesOfAnotherBuildAreRefusedWithTheirReason) {
  const std::string text = MakeFile("module.so", 100);
  struct Case {
    std::string module;
    std::string message;
  };
  const std::string needs = std::to_string(TOVRATE_FILM_READER_VERSION);
  const Case cases[] = {
      {TOVRATE_FAKE_READER_NEWER,
       "the film reader module is version " + std::to_string(TOVRATE_FILM_READER_VERSION + 1) +
           ", this program needs " + needs + " (" + TOVRATE_FAKE_READER_NEWER + ")"},
      {TOVRATE_FAKE_READER_UNVERSIONED, std::string("the film reader module ") +
                                            TOVRATE_FAKE_READER_UNVERSIONED +
                                            " has no tovrate_film_reader_version"},
      {TOVRATE_FAKE_READER_NO_ENTRY, std::string("the film reader module ") +
                                         TOVRATE_FAKE_READER_NO_ENTRY +
                                         " has no tovrate_read_film"},
      {Path("missing.so"), "cannot load the film reader: " + Path("missing.so")},
      {text, "cannot load the film reader: " + text},
  };
  for (const Case& c : cases) {
    const std::string error = FilmError([&] { return FilmReader(c.module); });
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.module << ": " << error;
  }
}

// The fakes are sound but for their one fault.
TEST_F(FilmReaderTest, ASoundModuleIsLoadedAndRead) {
  const FilmFacts facts =
      FilmReader(TOVRATE_FAKE_READER_SOUND).Read(MakeFile("any", 10), FilmReading::kHeaders);
  EXPECT_EQ(facts.length_seconds, 60);
  EXPECT_TRUE(facts.audio.empty());
  EXPECT_FALSE(facts.frame_rate);
}

TEST_F(FilmReaderTest, WhatAModuleMustNotGiveIsAnError) {
  const std::string film = MakeFile("any", 10);
  EXPECT_EQ(FilmError([&] {
              return FilmReader(TOVRATE_FAKE_READER_MANY_TRACKS).Read(film, FilmReading::kHeaders);
            }),
            "the film reader gives 65 audio streams, more than the 64 its facts hold");
  // A message with no closing zero ends at the loader's buffer.
  const std::string unended = FilmError([&] {
    return FilmReader(TOVRATE_FAKE_READER_UNENDED_MESSAGE).Read(film, FilmReading::kHeaders);
  });
  EXPECT_EQ(unended, std::string(unended.size(), 'x'));
  EXPECT_GT(unended.size(), 100u);
}

// A FIFO or a folder would keep the libraries waiting or fail in their own
// words; nothing but a regular file reaches the module.
TEST_F(FilmReaderTest, OnlyRegularFilesAreRead) {
  const FilmReader sound(TOVRATE_FAKE_READER_SOUND);
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {Path(""), "is a folder"},
      {Path("missing"), "does not exist"},
      {"/dev/null", "is not a regular file (a device)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FilmError([&] { return sound.Read(c.path, FilmReading::kHeaders); }), c.reason)
        << c.path;
    EXPECT_EQ(FilmError([&] { return ReadFilm(c.path, FilmReading::kHeaders); }), c.reason)
        << c.path;
  }
}

TEST_F(FilmReaderTest, TheRealModuleReadsAFilm) {
  const std::string film =
      MakeFilm("film.avi",
               "-f lavfi -i testsrc=d=3:r=25:s=160x120 -f lavfi -i sine=d=3 -c:v mpeg4 -c:a mp2");
  const FilmReader reader(TOVRATE_FILM_READER_MODULE);
  for (const FilmReading reading : {FilmReading::kHeaders, FilmReading::kPackets}) {
    const FilmFacts facts = reader.Read(film, reading);
    EXPECT_NEAR(facts.length_seconds, 3, 0.05);
    ASSERT_TRUE(facts.frame_rate);
    EXPECT_EQ(facts.frame_rate->frames, 25);
    EXPECT_EQ(facts.frame_rate->seconds, 1);
    ASSERT_EQ(facts.audio.size(), 1u);
    // 3 s of 44.1 kHz in MP2's 1152 samples a packet, as ffprobe counts them.
    EXPECT_EQ(facts.audio[0].packets, 115);
    EXPECT_GT(facts.audio[0].bytes, facts.audio[0].packets * 100);
    // AVI's index lists every packet.
    ASSERT_TRUE(facts.payload_bytes);
    ASSERT_TRUE(facts.video_payload_bytes);
    EXPECT_EQ(*facts.payload_bytes, *facts.video_payload_bytes + facts.audio[0].bytes);
    EXPECT_LT(*facts.payload_bytes, static_cast<std::int64_t>(std::filesystem::file_size(film)));
  }
  // The module beside the program gives the same.
  const FilmFacts beside = ReadFilm(film, FilmReading::kHeaders);
  EXPECT_EQ(beside.payload_bytes, reader.Read(film, FilmReading::kHeaders).payload_bytes);
}

TEST_F(FilmReaderTest, AFileThatIsNoFilmIsAnErrorWithItsReason) {
  // No name that points the libraries to a format (".txt" would be read as
  // a terminal's text).
  const std::string text = MakeFile("notes", 4000);
  const FilmReader reader(TOVRATE_FILM_READER_MODULE);
  // Our words, not FFmpeg's ("Invalid data found when processing input").
  EXPECT_EQ(FilmError([&] { return reader.Read(text, FilmReading::kPackets); }),
            "not a film file, or damaged");
}

// The facts hold 64 audio streams; a film with more is refused, never cut
// short.
TEST_F(FilmReaderTest, AudioStreamsUpToWhatTheFactsHold) {
  const FilmReader reader(TOVRATE_FILM_READER_MODULE);
  EXPECT_EQ(reader.Read(MakeFilmWithAudioStreams(64), FilmReading::kPackets).audio.size(), 64u);
  EXPECT_EQ(
      FilmError([&] { return reader.Read(MakeFilmWithAudioStreams(65), FilmReading::kPackets); }),
      "the film has 65 audio streams, more than the 64 the film reader takes");
}

}  // namespace
}  // namespace tovrate::reader
