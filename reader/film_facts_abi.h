// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The film reader module's facts, as they cross its C boundary, in the
// program's own form.
#pragma once

#include "reader/film_facts.h"
#include "reader/film_reader_abi.h"

namespace tovrate::reader {

// `facts` as the module filled them. Throws EFilmError for facts no
// module of this version gives: more audio streams than the struct holds,
// a frame rate not above zero or above 1000 frames a second, a length
// that is neither 0 nor 1 ms to 2147483647 s, a negative size or count.
[[nodiscard]] FilmFacts FactsFromAbi(const tovrate_film_facts& facts);

}  // namespace tovrate::reader
