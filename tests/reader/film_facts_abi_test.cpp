// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The module's facts in the program's form: every field where it belongs,
// the has- flags as what is known, and the facts no module of this version
// gives refused.
#include "reader/film_facts_abi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace tovrate::reader {
namespace {

// The sound baseline that each test copies and then alters. The amounts all differ, such as
// 700000001 against 600000002 bytes, so a conversion that mixes up two fields cannot pass by
// chance.
tovrate_film_facts Known() {
  tovrate_film_facts facts{};
  facts.struct_size = sizeof facts;
  facts.length_seconds = 5400.04;
  facts.has_frame_rate = 1;
  facts.frame_rate_frames = 30000;
  facts.frame_rate_seconds = 1001;
  facts.has_payload_bytes = 1;
  facts.payload_bytes = 700000001;
  facts.has_video_payload_bytes = 1;
  facts.video_payload_bytes = 600000002;
  facts.has_video = 1;
  facts.has_encoder_bitrate = 1;
  facts.encoder_bitrate_kbps = 958;
  facts.audio_count = 2;
  // Filled by position: bytes, packets, then has_size. Reordering the members of the C struct
  // would silently change what these lines set.
  facts.audio[0] = {86400003, 253125, 1, 0};
  facts.audio[1] = {43200004, 4500, 1, 0};
  return facts;
}

TEST(FactsFromAbi, EveryKnownFieldReachesItsPlace) {
  const FilmFacts facts = FactsFromAbi(Known());
  // Exact equality of doubles is meant: the length has to come through unrounded, not merely
  // close.
  EXPECT_EQ(facts.length_seconds, 5400.04);
  ASSERT_TRUE(facts.frame_rate);
  EXPECT_EQ(facts.frame_rate->frames, 30000);
  EXPECT_EQ(facts.frame_rate->seconds, 1001);
  EXPECT_EQ(facts.payload_bytes, 700000001);
  EXPECT_EQ(facts.video_payload_bytes, 600000002);
  EXPECT_TRUE(facts.has_video);
  EXPECT_EQ(facts.encoder_bitrate_kbps, 958);
  ASSERT_EQ(facts.audio.size(), 2u);
  EXPECT_EQ(facts.audio[0].bytes, 86400003);
  EXPECT_EQ(facts.audio[0].packets, 253125);
  EXPECT_EQ(facts.audio[1].bytes, 43200004);
  EXPECT_EQ(facts.audio[1].packets, 4500);
}

// Only the flags and the audio count are cleared. The values stay behind, 30000/1001 among them,
// so a conversion that looked at the values instead of the flags would fail here.
TEST(FactsFromAbi, WithoutItsFlagAValueIsUnknown) {
  tovrate_film_facts abi = Known();
  abi.has_frame_rate = 0;
  abi.has_payload_bytes = 0;
  abi.has_video_payload_bytes = 0;
  abi.has_video = 0;
  abi.has_encoder_bitrate = 0;
  abi.audio_count = 0;
  const FilmFacts facts = FactsFromAbi(abi);
  EXPECT_FALSE(facts.has_video);
  EXPECT_FALSE(facts.encoder_bitrate_kbps);
  EXPECT_FALSE(facts.frame_rate);
  EXPECT_FALSE(facts.payload_bytes);
  EXPECT_FALSE(facts.video_payload_bytes);
  EXPECT_TRUE(facts.audio.empty());
}

// A stream whose size the headers do not tell is there, without one.
TEST(FactsFromAbi, AnUntoldSizeIsNone) {
  tovrate_film_facts abi = Known();
  // The entry still holds 43200004 bytes and 4500 packets. The zeros expected below show that
  // these are dropped, while the stream keeps its place in the list.
  abi.audio[1].has_size = 0;
  const FilmFacts facts = FactsFromAbi(abi);
  ASSERT_EQ(facts.audio.size(), 2u);
  EXPECT_TRUE(facts.audio[0].size_told);
  EXPECT_FALSE(facts.audio[1].size_told);
  EXPECT_EQ(facts.audio[1].bytes, 0);
  EXPECT_EQ(facts.audio[1].packets, 0);
}

// The upper edge of the count: a full array is accepted, and one stream more is refused in the
// last test.
TEST(FactsFromAbi, AsManyAudioStreamsAsTheStructHolds) {
  tovrate_film_facts abi = Known();
  abi.audio_count = TOVRATE_FILM_MAX_AUDIO_TRACKS;
  for (std::int64_t i = 0; i < TOVRATE_FILM_MAX_AUDIO_TRACKS; ++i) {
    // Each entry gets its own size, so the last one, 1000 + 63 = 1063 bytes, shows that the
    // conversion reads up to the final slot.
    abi.audio[i] = {1000 + i, i, 1, 0};
  }
  const FilmFacts facts = FactsFromAbi(abi);
  ASSERT_EQ(facts.audio.size(), std::size_t{TOVRATE_FILM_MAX_AUDIO_TRACKS});
  EXPECT_EQ(facts.audio.back().bytes, 1000 + TOVRATE_FILM_MAX_AUDIO_TRACKS - 1);
}

// The limits themselves are facts a module gives.
TEST(FactsFromAbi, TheLimitsOfTheOptionsAreFacts) {
  tovrate_film_facts abi = Known();
  // The highest rate taken, and at 1000 frames a second a length of 0.001 s is just one frame.
  abi.frame_rate_frames = 1000;
  abi.frame_rate_seconds = 1;
  abi.length_seconds = 0.001;
  EXPECT_EQ(FactsFromAbi(abi).frame_rate->frames, 1000);
  // The quotient is 1, well within range, but a check that multiplied the seconds by 1000 in 64
  // bits would overflow.
  abi.frame_rate_frames = INT64_MAX;
  abi.frame_rate_seconds = INT64_MAX;
  // 2^31 - 1, which a double holds exactly; 2147483648 is refused below.
  abi.length_seconds = 2147483647;
  EXPECT_EQ(FactsFromAbi(abi).length_seconds, 2147483647);
}

// Each case spoils one field of a fresh baseline whose flags are all set, so the refusal can only
// come from that field.
TEST(FactsFromAbi, FactsNoModuleGivesAreRefused) {
  struct Case {
    const char* what;
    void (*spoil)(tovrate_film_facts&);
    const char* message;
  };
  // The bad values sit close to the limits where they can: 1001000/1001 would be exactly 1000
  // frames a second, so 1001001/1001 is just beyond. NaN needs its own case because every ordered
  // comparison with it is false, and a plain range check written as "too small or too large" would
  // let it through. The lengths in the messages have six significant digits, hence 2.14748e+09.
  const Case cases[] = {
      {"one stream beyond the struct",
       [](tovrate_film_facts& f) { f.audio_count = TOVRATE_FILM_MAX_AUDIO_TRACKS + 1; },
       "the film reader gives 65 audio streams, more than the 64 its facts hold"},
      {"a count no struct holds", [](tovrate_film_facts& f) { f.audio_count = UINT32_MAX; },
       "the film reader gives 4294967295 audio streams, more than the 64 its facts hold"},
      {"no frames", [](tovrate_film_facts& f) { f.frame_rate_frames = 0; },
       "the film reader gives the frame rate 0/1001"},
      {"no seconds", [](tovrate_film_facts& f) { f.frame_rate_seconds = -1; },
       "the film reader gives the frame rate 30000/-1"},
      {"a rate beyond --fps", [](tovrate_film_facts& f) { f.frame_rate_frames = 1001001; },
       "the film reader gives the frame rate 1001001/1001"},
      {"under a frame", [](tovrate_film_facts& f) { f.length_seconds = 1.2e-08; },
       "the film reader gives the length 1.2e-08 s"},
      {"beyond --length", [](tovrate_film_facts& f) { f.length_seconds = 2147483648.0; },
       "the film reader gives the length 2.14748e+09 s"},
      {"no number", [](tovrate_film_facts& f) { f.length_seconds = std::nan(""); },
       "the film reader gives the length nan s"},
      {"negative audio", [](tovrate_film_facts& f) { f.audio[1].bytes = -1; },
       "the film reader gives -1 bytes of audio"},
      {"negative packets", [](tovrate_film_facts& f) { f.audio[0].packets = INT64_MIN; },
       "the film reader gives -9223372036854775808 packets of audio"},
      {"negative payload", [](tovrate_film_facts& f) { f.payload_bytes = -5; },
       "the film reader gives -5 bytes of packets"},
      {"no bitrate", [](tovrate_film_facts& f) { f.encoder_bitrate_kbps = 0; },
       "the film reader gives the encoder's bitrate 0 kbit/s"},
      {"a bitrate beyond 2^31 kbit/s",
       [](tovrate_film_facts& f) { f.encoder_bitrate_kbps = (std::int64_t{1} << 31) + 1; },
       "the film reader gives the encoder's bitrate 2147483649 kbit/s"},
  };
  for (const Case& c : cases) {
    tovrate_film_facts abi = Known();
    c.spoil(abi);
    try {
      (void)FactsFromAbi(abi);
      // Reached only when nothing was thrown. It does not end the test, so the remaining cases
      // still run.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const EFilmError& error) {
      // The whole text is compared, so rewording a message in the conversion means changing the
      // table too.
      EXPECT_EQ(std::string(error.what()), c.message) << c.what;
      EXPECT_EQ(error.Kind(), ErrorKind::kFilm) << c.what;
    }
  }
}

}  // namespace
}  // namespace tovrate::reader
