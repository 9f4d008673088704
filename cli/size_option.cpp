// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/size_option.h"

#include <array>
#include <cmath>
#include <optional>

#include "base/errors.h"
#include "cli/options.h"
#include "cli/strict_number.h"

namespace tovrate::cli {

namespace {

struct SizeUnit {
  std::string_view name;
  long double bytes;
};

constexpr long double kKibi = 1024.0L;
constexpr long double kMebi = kKibi * 1024;
constexpr long double kGibi = kMebi * 1024;
constexpr long double kTebi = kGibi * 1024;

constexpr std::array kSizeUnits = {
    SizeUnit{"B", 1},       SizeUnit{"kB", 1e3L},   SizeUnit{"KB", 1e3L},   SizeUnit{"MB", 1e6L},
    SizeUnit{"GB", 1e9L},   SizeUnit{"TB", 1e12L},  SizeUnit{"KiB", kKibi}, SizeUnit{"MiB", kMebi},
    SizeUnit{"GiB", kGibi}, SizeUnit{"TiB", kTebi}, SizeUnit{"K", kKibi},   SizeUnit{"M", kMebi},
    SizeUnit{"G", kGibi},   SizeUnit{"T", kTebi},
};

constexpr std::string_view kMebibyteName = "MiB";

std::string UnitNames() {
  std::string names;
  for (const SizeUnit& unit : kSizeUnits) {
    names += (names.empty() ? "" : ", ") + std::string(unit.name);
  }
  return names;
}

std::optional<SizeUnit> FindUnit(std::string_view name) {
  for (const SizeUnit& unit : kSizeUnits) {
    if (unit.name == name) {
      return unit;
    }
  }
  return std::nullopt;
}

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A text split at the letters it ends with: "700MB" is "700" and "MB", the
// blanks between them dropped.
struct Split {
  std::string number;
  std::string unit;
};

Split SplitUnit(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsLetter(text[end - 1])) {
    --end;
  }
  std::string_view number = text.substr(0, end);
  while (!number.empty() && number.back() == ' ') {
    number.remove_suffix(1);
  }
  return {std::string(number), std::string(text.substr(end))};
}

std::string Quoted(std::string_view text) {
  return "--size: '" + std::string(text) + "'";
}

// `value` x `unit` down to whole bytes; a product within a few units in the
// last place of a whole number is that number ("4.7" x 10^9 is 4.7 GB, not
// one byte less).
std::int64_t WholeBytes(long double value, long double unit, std::string_view text) {
  const long double bytes = value * unit;
  if (!(bytes < 9.0e18L)) {
    throw UsageError(Quoted(text) + " is no size of a file");
  }
  const long double nearest = std::round(bytes);
  const long double whole =
      std::fabs(bytes - nearest) <= bytes * 1e-18L ? nearest : std::floor(bytes);
  if (!(whole > 0)) {
    throw UsageError(Quoted(text) + " is no size of a file");
  }
  return static_cast<std::int64_t>(whole);
}

}  // namespace

SizeInBytes PlanSizeBytes(std::string_view text) {
  // A number as it stands has no unit ("1E": an exponent without digits).
  const Split split = IsStrictNumber(text) ? Split{std::string(text), ""} : SplitUnit(text);
  const auto unit = FindUnit(split.unit.empty() ? kMebibyteName : split.unit);
  if (!unit) {
    if (!split.number.empty() && IsStrictNumber(split.number)) {
      throw UsageError(Quoted(text) + ": unknown unit '" + split.unit + "' (" + UnitNames() + ")");
    }
    // StrictNumber says why the text is no number.
    static_cast<void>(StrictNumber(text, CalcInput::kTargetSize));
    throw UsageError(Quoted(text) + " is not a number");
  }
  const long double value =
      StrictNumber(split.number.empty() ? text : split.number, CalcInput::kTargetSize, text);
  // In bytes, the bytes say it all.
  const std::string named = unit->bytes == 1 ? "" : split.number + " " + std::string(unit->name);
  return {WholeBytes(value, unit->bytes, text), named};
}

std::string ReportSizeText(const std::string& text) {
  const Split split = SplitUnit(text);
  if (split.number.empty() || !FindUnit(split.unit)) {
    return text;  // no unit, or no number: the strict reading says what it is
  }
  if (split.unit == "M" || split.unit == kMebibyteName) {
    return split.number;
  }
  throw UsageError(Quoted(text) +
                   ": the report counts MB of 2^20 bytes (M or MiB); other "
                   "units are for a plan (--container or --media)");
}

}  // namespace tovrate::cli
