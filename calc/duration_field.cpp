// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "calc/duration_field.h"

#include "base/int_text.h"

namespace tovrate {

std::int32_t DurationValue(std::string_view text) {
  return ParseInt32OrDefault(text, 0);
}

std::string DurationValueText(std::int32_t value) {
  return Int32ToText(value);
}

void SetDurationValue(TDurationFieldWindow& field, std::int32_t value) {
  field.SetText(DurationValueText(value));
}

void RunDurationClickRule(TDurationFieldWindow& field, std::int32_t upper_bound) {
  if (DurationValue(field.Text()) < kDurationLowerBound) {
    SetDurationValue(field, upper_bound);
  }
  // Read again: the write above, and the change events it raised, may have
  // left another text.
  if (DurationValue(field.Text()) > upper_bound) {
    SetDurationValue(field, kDurationLowerBound);
  }
}

void RunDurationChangeRule(TDurationFieldWindow& field, std::int32_t upper_bound) {
  if (field.Text().empty()) {
    field.SetText("0");
  }
  RunDurationClickRule(field, upper_bound);
}

}  // namespace tovrate
