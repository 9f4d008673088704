// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The film reader module's boundary, in C: the module may come from
// another build or another compiler than the program that loads it, so
// only plain C types cross it. The program asks for the version first and
// loads nothing else from a module of another version; every struct
// carries its own size, which the module checks before it writes to it.
#ifndef TOVRATE_READER_FILM_READER_ABI_H
#define TOVRATE_READER_FILM_READER_ABI_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Raised whenever anything below changes.
#define TOVRATE_FILM_READER_VERSION 3u

// The audio streams the facts hold; a film with more is refused
// (TOVRATE_FILM_TOO_MANY_AUDIO_TRACKS), never cut short.
#define TOVRATE_FILM_MAX_AUDIO_TRACKS 64

// The flags of tovrate_read_film. Without TOVRATE_READ_COUNT_PACKETS only
// the headers and the index are read, and an audio stream whose payload
// neither tells has its size from its bitrate; with it, such a stream is
// counted packet by packet, which reads the whole file (within a budget:
// a damaged film ends the count with an error); so is the video stream
// where they do not tell its payload.
#define TOVRATE_READ_HEADERS 0u
#define TOVRATE_READ_COUNT_PACKETS 1u

// The results of tovrate_read_film; the message says more for every one
// but TOVRATE_FILM_OK.
#define TOVRATE_FILM_OK 0
#define TOVRATE_FILM_NOT_READ 1               // the file cannot be read as a film
#define TOVRATE_FILM_TOO_MANY_AUDIO_TRACKS 2  // more than TOVRATE_FILM_MAX_AUDIO_TRACKS
#define TOVRATE_FILM_BAD_CALL 3  // a null pointer, an unknown flag, a struct of another size
#define TOVRATE_FILM_FAILED 4    // out of memory, or a failure the module did not foresee

typedef struct tovrate_audio_facts {
  int64_t bytes;    // the stream's payload
  int64_t packets;  // its packets, counted or worked out from its length
  // 1 where bytes and packets are known; 0 (and both 0) only without
  // TOVRATE_READ_COUNT_PACKETS, where neither the headers, the index, the
  // statistics nor a bitrate tell them.
  int32_t has_size;
  int32_t unused;  // 0
} tovrate_audio_facts;

// What a film tells about itself. Each has_ field is 1 where the value
// beside it is known, 0 where it is not. Sizes and counts are at most the
// file's size, the frame rate at most 1000 frames a second, the length 0
// (not told) or 1 ms (a frame at 1000 frames a second) to 2147483647 s.
typedef struct tovrate_film_facts {
  uint32_t struct_size;   // sizeof (tovrate_film_facts), set by the caller
  uint32_t audio_count;   // the streams in audio
  double length_seconds;  // 0 when the file does not tell
  int32_t has_frame_rate;
  int32_t has_payload_bytes;
  int32_t has_video_payload_bytes;
  int32_t has_video;  // 1: the film has a video stream (not a cover picture)
  int32_t has_encoder_bitrate;
  int64_t frame_rate_frames;  // frame_rate_frames / frame_rate_seconds frames a second
  int64_t frame_rate_seconds;
  // The payloads of all packets and of the video packets, where the file's
  // index or its statistics give every packet without reading them.
  int64_t payload_bytes;
  int64_t video_payload_bytes;
  // The bitrate in kbit/s (1000 bits) that the video's encoder was asked
  // for, where the stream's own options text tells it (x264's and x265's
  // "bitrate=" in the first video packet or the stream's headers); at
  // most 2^31.
  int64_t encoder_bitrate_kbps;
  tovrate_audio_facts audio[TOVRATE_FILM_MAX_AUDIO_TRACKS];
} tovrate_film_facts;

// The module's TOVRATE_FILM_READER_VERSION.
uint32_t tovrate_film_reader_version(void);

// Fills `facts` (its struct_size set by the caller) for the file at `path`
// (UTF-8) and gives TOVRATE_FILM_OK, or gives another result and writes
// why into `message`: at most `message_size` bytes with the closing zero,
// cut at a character's end. `message` may be null when `message_size` is
// 0. Never throws, never writes beyond `facts` or `message`.
int32_t tovrate_read_film(const char* path, uint32_t flags, tovrate_film_facts* facts,
                          char* message, size_t message_size);

typedef uint32_t (*tovrate_film_reader_version_function)(void);
typedef int32_t (*tovrate_read_film_function)(const char* path, uint32_t flags,
                                              tovrate_film_facts* facts, char* message,
                                              size_t message_size);

#define TOVRATE_FILM_READER_VERSION_SYMBOL "tovrate_film_reader_version"
#define TOVRATE_READ_FILM_SYMBOL "tovrate_read_film"

#ifdef __cplusplus
}
#endif

#endif  // TOVRATE_READER_FILM_READER_ABI_H
