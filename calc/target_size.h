// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The target-size box's rules: the disc label that belongs to the box's
// selected entry (kTargetSizePresets) or to its text, the refill of an
// emptied box and the keystroke filter. The three handler sequences at the
// end bind them in the order the window runs them.
#pragma once

#include <string>
#include <string_view>

#include "calc/calc_texts.h"

namespace tovrate {

// The text an emptied box is refilled with.
inline constexpr std::string_view kTargetSizeRefillText = "0";

// The label of the preset at list position `index`; kCustomSizeLabel for -1
// (no entry selected) and any other position outside 0..6.
std::string_view DiscLabelByPosition(int index);

// The label of the preset whose entry text equals `text` byte for byte (no
// trimming, no numeric comparison: "0700", "700,0" and " 700" are custom);
// kCustomSizeLabel for any other text.
std::string_view DiscLabelByText(std::string_view text);

// Whether `text` is to be refilled with kTargetSizeRefillText: true for the
// empty text only.
bool TargetSizeNeedsRefill(std::string_view text);

// The box's keystroke filter: true lets `ch` reach the text, false refuses it
// silently. `whole_text` is the box's whole text before the keystroke. The
// same rule as the duration fields' filter (DigitsAndSingleCommaFilter).
bool TargetSizeAcceptsChar(char32_t ch, std::string_view whole_text);

// The target-size box and its disc label as the handlers see them. The
// program's own writes of the box's text raise no change event.
class TTargetSizeWindow {
 public:
  virtual ~TTargetSizeWindow() = default;
  // The box's current text.
  virtual std::string Text() const = 0;
  // Replaces the box's text.
  virtual void SetText(const std::string& text) = 0;
  // The position of the selected list entry, -1 for none.
  virtual int ItemIndex() const = 0;
  // Shows `label` as the disc label.
  virtual void SetDiscLabel(std::string_view label) = 0;
};

// A character typed into the box, before it reaches the text: filters it,
// refills an empty text, then sets the label by text (from the text as it
// was before the keystroke). Gives whether the character passes.
bool TargetSizeKeyPressed(TTargetSizeWindow& box, char32_t ch);

// The user changed the text or chose an entry: refills an empty text and
// stops there, otherwise sets the label by position.
void TargetSizeChanged(TTargetSizeWindow& box);

// The periodic refresh: refills an empty text and stops there, otherwise
// sets the label by text.
void TargetSizeRefreshed(TTargetSizeWindow& box);

}  // namespace tovrate
