// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// libavformat's error codes in the program's words: its own ("End of
// file.", "Invalid argument.") tell a user nothing about the film.
#pragma once

#include <cstdint>
#include <string>

namespace tovrate::media {

// Why a film could not be opened or its streams found: "not a film file,
// or damaged", "uses a feature the film reader does not know", the file's
// own reasons (base/file_words.h), or "cannot be read as a film: " and a
// short reason.
[[nodiscard]] std::string OpenFailureWords(int code);

// Why reading packets stopped at byte `at` before the end: "is damaged at
// byte N", or as OpenFailureWords.
[[nodiscard]] std::string ReadFailureWords(int code, std::int64_t at);

}  // namespace tovrate::media
