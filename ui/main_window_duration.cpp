// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The hours, minutes and seconds fields: refill, wrap-around and the
// window's keystroke filter. The spin edit itself checks characters first.
#include "calc/digits_and_comma_filter.h"
#include "calc/duration_field.h"
#include "ui/main_window.h"

namespace tovrate::ui {

using controls::TSpinEdit;

namespace {

// A spin edit as the duration rules see it.
class DurationFieldWindowAdapter : public TDurationFieldWindow {
 public:
  explicit DurationFieldWindowAdapter(TSpinEdit& field) : field_(field) {}
  std::string Text() const override { return field_.Text(); }
  void SetText(const std::string& text) override { field_.SetText(text); }

 private:
  TSpinEdit& field_;
};

}  // namespace

void TMainWindow::DurationChange(TSpinEdit& field, std::int32_t upper_bound) {
  DurationFieldWindowAdapter access(field);
  RunDurationChangeRule(access, upper_bound);
}

void TMainWindow::DurationClick(TSpinEdit& field, std::int32_t upper_bound) {
  DurationFieldWindowAdapter access(field);
  RunDurationClickRule(access, upper_bound);
}

void TMainWindow::DurationKeyPress(const TSpinEdit& field, char32_t& key) {
  if (!DigitsAndSingleCommaFilter(key, field.Text())) {
    key = 0;
  }
}

void TMainWindow::HoursChange() {
  DurationChange(*hoursField, kHoursUpperBound);
}
void TMainWindow::MinutesChange() {
  DurationChange(*minutesField, kMinutesUpperBound);
}
void TMainWindow::SecondsChange() {
  DurationChange(*secondsField, kSecondsUpperBound);
}

void TMainWindow::HoursClick() {
  DurationClick(*hoursField, kHoursUpperBound);
}
void TMainWindow::MinutesClick() {
  DurationClick(*minutesField, kMinutesUpperBound);
}
void TMainWindow::SecondsClick() {
  DurationClick(*secondsField, kSecondsUpperBound);
}

void TMainWindow::HoursKeyPress(char32_t& key) {
  DurationKeyPress(*hoursField, key);
}
void TMainWindow::MinutesKeyPress(char32_t& key) {
  DurationKeyPress(*minutesField, key);
}
void TMainWindow::SecondsKeyPress(char32_t& key) {
  DurationKeyPress(*secondsField, key);
}

}  // namespace tovrate::ui
