// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The window as the settings load and store see it. The main window
// implements it over its controls; the tests use a fake.
#pragma once

#include <cstdint>
#include <string>

namespace tovrate {

// The spin fields whose values are stored.
enum class SpinField {
  kHours,    // the hours field, wraps within 0..99
  kMinutes,  // the minutes field, wraps within 0..59
  kSeconds,  // the seconds field, wraps within 0..59
  kBlink,    // the blink-interval field, kept within 1..60
};

class TSettingsWindow {
 public:
  virtual ~TSettingsWindow() = default;

  // Whether the remember-settings check box is ticked.
  virtual bool RememberBoxTicked() const = 0;
  // Ticks or clears the check box. A change of state runs the box's click
  // handler (UpdateRememberFlag) at once, inside the call; setting the state
  // it already has runs nothing.
  virtual void SetRememberBoxTicked(bool ticked) = 0;

  // The flag that decides what the close stores (it mirrors the check box
  // through UpdateRememberFlag).
  virtual bool RememberSettings() const = 0;
  virtual void SetRememberSettings(bool remember) = 0;

  // The window's top and left edge: the outer frame's top-left corner in
  // screen pixels.
  virtual std::int32_t Top() const = 0;
  virtual std::int32_t Left() const = 0;
  // Moves the window's top or left edge at once; the move passes through
  // the window's screen snap, so the edge may end up elsewhere.
  virtual void SetTop(std::int32_t top) = 0;
  virtual void SetLeft(std::int32_t left) = 0;

  // The current text of a spin field, as it stands (it may be no number).
  virtual std::string SpinFieldText(SpinField field) const = 0;
  // Sets the value of a spin field: the field brings it within its limits
  // where it has any and shows it as decimal text, and its change handler
  // runs when the text differs (the duration fields wrap there).
  virtual void SetSpinFieldValue(SpinField field, std::int32_t value) = 0;

  // The target-size text, unaltered.
  virtual std::string TargetSizeText() const = 0;
  // Replaces the target-size text without raising a change event.
  virtual void SetTargetSizeTextSilently(const std::string& text) = 0;

  // Makes the window open centred on the desktop when it is first shown.
  virtual void OpenCentred() = 0;
};

}  // namespace tovrate
