// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The rules of the hours, minutes and seconds fields: the value of a field's
// text, the wrap at the field's bounds and the refill of an emptied field.
// Their keystroke filter is DigitsAndSingleCommaFilter. The window binds
// them to its spin edits through TDurationFieldWindow; an arrow step is the
// spin edit's own (one up or down from the value, a text that is no number
// counting as 0, as the fields have no limits), and the change rule then
// wraps its result.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tovrate {

// The bounds of the three fields. A value below the lower bound wraps to the
// upper bound, one above the upper bound wraps to the lower bound.
inline constexpr std::int32_t kDurationLowerBound = 0;
inline constexpr std::int32_t kHoursUpperBound = 99;
inline constexpr std::int32_t kMinutesUpperBound = 59;
inline constexpr std::int32_t kSecondsUpperBound = 59;

// The value of a field's text: the text read as a signed 32-bit integer
// (ParseInt32), or 0 when it is no such number ("", "1,5", " 12" is 12).
std::int32_t DurationValue(std::string_view text);

// The text a field gets when its value is set: the plain decimal form of
// `value`, not clamped ("-5", "123").
std::string DurationValueText(std::int32_t value);

// A duration field as the rules see it: its current text, and a write of a
// new text. In the window a write of a different text raises the field's
// change event at once, which runs RunDurationChangeRule again, nested inside
// the write; a write of the current text raises nothing.
class TDurationFieldWindow {
 public:
  virtual ~TDurationFieldWindow() = default;
  // The field's current text.
  virtual std::string Text() const = 0;
  // Replaces the field's text with `text`.
  virtual void SetText(const std::string& text) = 0;
};

// Sets the value of `field`: writes DurationValueText(value).
void SetDurationValue(TDurationFieldWindow& field, std::int32_t value);

// The change rule, for a field with upper bound `upper_bound`:
// 1. an empty text becomes "0";
// 2. a value below 0 becomes `upper_bound`;
// 3. the value is read again, and one above `upper_bound` becomes 0.
// Every step reads the text the field holds at that moment, so what nested
// change events did is seen. A text that is no number stays as it is.
void RunDurationChangeRule(TDurationFieldWindow& field, std::int32_t upper_bound);

// The click rule: steps 2 and 3 of the change rule (an empty text stays).
void RunDurationClickRule(TDurationFieldWindow& field, std::int32_t upper_bound);

}  // namespace tovrate
