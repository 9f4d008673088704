// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A film reader module that misbehaves in one way, chosen by the build:
// FAKE_VERSION, the version it tells (this program's by default);
// FAKE_NO_VERSION, no version entry at all; FAKE_NO_ENTRY, no read entry;
// FAKE_AUDIO_COUNT, the audio streams it claims for every film;
// FAKE_UNENDED_MESSAGE, a refusal that fills the message with no closing
// zero. With none of them (FAKE_SOUND), every file is a film of 60 s
// without audio. Written in C, as any module may be.
#include <string.h>

#include "reader/film_reader_abi.h"

#ifndef FAKE_VERSION
#define FAKE_VERSION TOVRATE_FILM_READER_VERSION
#endif

#ifndef FAKE_NO_VERSION
uint32_t tovrate_film_reader_version(void) {
  return FAKE_VERSION;
}
#endif

#ifndef FAKE_NO_ENTRY
int32_t tovrate_read_film(const char* path, uint32_t flags, tovrate_film_facts* facts,
                          char* message, size_t message_size) {
  (void)path;
  (void)flags;
#ifdef FAKE_UNENDED_MESSAGE
  (void)facts;
  memset(message, 'x', message_size);
  return TOVRATE_FILM_NOT_READ;
#else
  (void)message;
  (void)message_size;
  facts->length_seconds = 60;
#ifdef FAKE_AUDIO_COUNT
  facts->audio_count = FAKE_AUDIO_COUNT;
#endif
  return TOVRATE_FILM_OK;
#endif
}
#endif
