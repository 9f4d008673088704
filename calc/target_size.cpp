// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "calc/target_size.h"

#include "calc/digits_and_comma_filter.h"

namespace tovrate {

// Chooses the disc label from the preset table, by list position or by exact text, and keeps the
// box from staying empty. The three handlers at the end combine these lookups with the refill, and
// differ in which lookup they use and whether a refill ends them.
std::string_view DiscLabelByPosition(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= kTargetSizePresets.size()) {
    return kCustomSizeLabel;
  }
  return kTargetSizePresets[static_cast<std::size_t>(index)].label;
}

std::string_view DiscLabelByText(std::string_view text) {
  for (const TargetSizePreset& preset : kTargetSizePresets) {
    if (preset.text == text) {
      return preset.label;
    }
  }
  return kCustomSizeLabel;
}

bool TargetSizeNeedsRefill(std::string_view text) {
  return text.empty();
}

bool TargetSizeAcceptsChar(char32_t ch, std::string_view whole_text) {
  return DigitsAndSingleCommaFilter(ch, whole_text);
}

namespace {

// Refills an empty box; gives whether it did.
bool RefillIfEmpty(TTargetSizeWindow& box) {
  if (!TargetSizeNeedsRefill(box.Text())) {
    return false;
  }
  box.SetText(std::string(kTargetSizeRefillText));
  return true;
}

}  // namespace

bool TargetSizeKeyPressed(TTargetSizeWindow& box, char32_t ch) {
  // Filtered before the refill, against the text the user typed into. The label also precedes the
  // keystroke: adding "0" to "70" still gives the custom label here.
  const bool passes = TargetSizeAcceptsChar(ch, box.Text());
  RefillIfEmpty(box);
  box.SetDiscLabel(DiscLabelByText(box.Text()));
  return passes;
}

void TargetSizeChanged(TTargetSizeWindow& box) {
  if (!RefillIfEmpty(box)) {
    box.SetDiscLabel(DiscLabelByPosition(box.ItemIndex()));
  }
}

void TargetSizeRefreshed(TTargetSizeWindow& box) {
  // After a refill the old label stays until a later call finds "0", which is no preset.
  if (!RefillIfEmpty(box)) {
    box.SetDiscLabel(DiscLabelByText(box.Text()));
  }
}

}  // namespace tovrate
