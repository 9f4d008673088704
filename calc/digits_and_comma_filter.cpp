// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "calc/digits_and_comma_filter.h"

namespace tovrate {

namespace {

constexpr char32_t kBackspace = 8;

}  // namespace

bool DigitsAndSingleCommaFilter(char32_t ch, std::string_view whole_text) {
  if (ch == kBackspace || (ch >= U'0' && ch <= U'9')) {
    return true;
  }
  return ch == U',' && whole_text.find(',') == std::string_view::npos;
}

}  // namespace tovrate
