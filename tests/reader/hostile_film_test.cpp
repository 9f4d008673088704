// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The real film reader on films damaged as hostile downloads are: each an
// error that says what is wrong, in the reader's words and without the
// file's name (its caller names it), in both readings; never a number
// beyond the file or the options' limits, never a read of gigabytes.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "reader/film_reader.h"
#include "tests/support/hostile_films.h"
#include "tests/support/temp_folder.h"

namespace tovrate::reader {
namespace {

class HostileFilmTest : public TempFolderTest {
 protected:
  // What reading `path` throws, "" for nothing.
  std::string Error(const std::string& path, FilmReading reading) const {
    try {
      (void)reader_.Read(path, reading);
    } catch (const EFilmError& error) {
      EXPECT_EQ(error.Kind(), ErrorKind::kFilm);
      return error.what();
    }
    return "";
  }

  const FilmReader reader_{TOVRATE_FILM_READER_MODULE};
};

TEST_F(HostileFilmTest, EachDamageIsAnErrorThatSaysWhat) {
  for (const films::HostileFilm& film : films::kHostileFilms) {
    const std::string path = Path(film.name);
    ASSERT_TRUE(film.make(path)) << film.name;
    for (const FilmReading reading : {FilmReading::kHeaders, FilmReading::kPackets}) {
      const std::string error = Error(path, reading);
      EXPECT_EQ(error.substr(0, film.reason.size()), film.reason) << film.name << ": " << error;
      EXPECT_EQ(error.find(path), std::string::npos) << error;
    }
  }
}

// The limits themselves are what a film may tell: 1000 frames a second,
// and a clip of 25 frames at that rate.
TEST_F(HostileFilmTest, TheLimitsAreRead) {
  const std::string path = Path("fastest.avi");
  ASSERT_TRUE(films::MakeAviAtRate(path, 1000));
  const FilmFacts facts = reader_.Read(path, FilmReading::kHeaders);
  ASSERT_TRUE(facts.frame_rate);
  EXPECT_EQ(facts.frame_rate->frames, 1000);
  EXPECT_EQ(facts.frame_rate->seconds, 1);
  EXPECT_DOUBLE_EQ(facts.length_seconds, 0.025);
}

// The packets of the second program are counted in streams of their own,
// none beyond the file; the headers alone know only the first program.
TEST_F(HostileFilmTest, StreamsThatAppearWhileReadingAreCounted) {
  const std::string path = Path("late.ts");
  ASSERT_TRUE(films::MakeLateProgramTs(path));
  const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path));
  const FilmFacts counted = reader_.Read(path, FilmReading::kPackets);
  ASSERT_EQ(counted.audio.size(), 3u);
  for (const AudioFacts& audio : counted.audio) {
    EXPECT_GT(audio.bytes, 0);
    EXPECT_LT(audio.bytes, size);
    EXPECT_GT(audio.packets, 0);
    EXPECT_LT(audio.packets, 200);
  }
  // The late streams last a second, the first one two.
  EXPECT_GT(counted.audio[0].bytes, counted.audio[1].bytes);
  EXPECT_EQ(counted.audio[1].bytes, counted.audio[2].bytes);
  EXPECT_EQ(reader_.Read(path, FilmReading::kHeaders).audio.size(), 1u);
}

// Without the budget the count reads the hole to its end, 4 GiB of zeros,
// and succeeds; with it, the reading ends 64 MiB after the last packet.
TEST_F(HostileFilmTest, ADamagedTailEndsTheCount) {
  const std::string path = Path("tail.mkv");
  ASSERT_TRUE(films::MakeDamagedTailMkv(path, 4ULL << 30));
  const std::string error = Error(path, FilmReading::kPackets);
  const std::string expected = "is damaged: 64 MiB without a packet after byte ";
  EXPECT_EQ(error.substr(0, expected.size()), expected) << error;
  // The headers are read as ever: they do not tell ffmpeg's audio size.
  const FilmFacts headers = reader_.Read(path, FilmReading::kHeaders);
  ASSERT_EQ(headers.audio.size(), 1u);
  EXPECT_FALSE(headers.audio[0].size_told);
}

// The libraries allocate what a film tells them to before they read it: a
// tag of 1.8 GB in a WAV of 200 bytes is refused at its allocation, and
// the read ends with the file's error, not with the memory taken.
TEST_F(HostileFilmTest, AHugeTagTakesNoMemory) {
  const std::string path = Path("tag.wav");
  ASSERT_TRUE(films::MakeWavWithHugeTag(path, 0x70000000));
  for (const FilmReading reading : {FilmReading::kHeaders, FilmReading::kPackets}) {
    EXPECT_NE(Error(path, reading), "");
  }
  rusage usage{};
  ASSERT_EQ(getrusage(RUSAGE_SELF, &usage), 0);
  // ru_maxrss is in KiB: the most this process ever held.
  EXPECT_LT(usage.ru_maxrss, 512 << 10);
}

// A headers-only read that cannot tell an audio stream's size gives the
// other facts and the stream without its size; counting tells it.
TEST_F(HostileFilmTest, AnUntoldAudioSizeIsNoneWithTheOtherFacts) {
  const std::string path = Path("film.mkv");
  ASSERT_TRUE(films::MakeFilm(path, 2, "-c:v mpeg4 -c:a aac"));
  const FilmFacts headers = reader_.Read(path, FilmReading::kHeaders);
  EXPECT_NEAR(headers.length_seconds, 2, 0.1);
  ASSERT_EQ(headers.audio.size(), 1u);
  EXPECT_FALSE(headers.audio[0].size_told);
  EXPECT_EQ(headers.audio[0].bytes, 0);
  EXPECT_FALSE(headers.payload_bytes);
  const FilmFacts counted = reader_.Read(path, FilmReading::kPackets);
  ASSERT_EQ(counted.audio.size(), 1u);
  EXPECT_TRUE(counted.audio[0].size_told);
  EXPECT_GT(counted.audio[0].packets, 80);
}

}  // namespace
}  // namespace tovrate::reader
