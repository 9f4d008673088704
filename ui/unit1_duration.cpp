// The hours, minutes and seconds fields: refill, wrap-around and the
// window's keystroke filter. The spin edit itself checks characters first.
#include "calc/digits_and_comma_filter.h"
#include "calc/duration_field.h"
#include "ui/unit1.h"

namespace tovrate::ui {

namespace {

// A spin edit as the duration rules see it.
class SpinField : public DurationFieldAccess {
 public:
  // Keeps only a reference, so the field must outlive the adapter; the handlers below make one on
  // the stack for each event.
  explicit SpinField(TSpinEdit& field) : field_(field) {}
  std::string Text() const override { return field_.Text(); }
  // Writes to the spin edit itself, so a rule that corrects the text changes what the user sees at
  // once.
  void SetText(const std::string& text) override { field_.SetText(text); }

 private:
  TSpinEdit& field_;
};

}  // namespace

// Static, and told its field and bound, so one body serves all three fields without touching the
// others.
void TForm1::DurationChange(TSpinEdit& field, std::int32_t upper_bound) {
  SpinField access(field);
  RunDurationChangeRule(access, upper_bound);
}

void TForm1::DurationClick(TSpinEdit& field, std::int32_t upper_bound) {
  SpinField access(field);
  RunDurationClickRule(access, upper_bound);
}

void TForm1::DurationKeyPress(const TSpinEdit& field, char32_t& key) {
  // The filter gets the field's text as it stands before the key is entered. A refused key becomes
  // 0, which tells the spin edit to drop it.
  if (!DigitsAndSingleCommaFilter(key, field.Text())) {
    key = 0;
  }
}

void TForm1::SpinEdit1Change() {
  DurationChange(*SpinEdit1, kHoursUpperBound);
}
void TForm1::SpinEdit2Change() {
  DurationChange(*SpinEdit2, kMinutesUpperBound);
}
void TForm1::SpinEdit3Change() {
  DurationChange(*SpinEdit3, kSecondsUpperBound);
}

// Uses the same bound as SpinEdit1Change; the two must stay equal, or clicking and typing would
// follow different limits.
void TForm1::SpinEdit1Click() {
  DurationClick(*SpinEdit1, kHoursUpperBound);
}
void TForm1::SpinEdit2Click() {
  DurationClick(*SpinEdit2, kMinutesUpperBound);
}
void TForm1::SpinEdit3Click() {
  DurationClick(*SpinEdit3, kSecondsUpperBound);
}

void TForm1::SpinEdit1KeyPress(char32_t& key) {
  DurationKeyPress(*SpinEdit1, key);
}
void TForm1::SpinEdit2KeyPress(char32_t& key) {
  DurationKeyPress(*SpinEdit2, key);
}
void TForm1::SpinEdit3KeyPress(char32_t& key) {
  DurationKeyPress(*SpinEdit3, key);
}

}  // namespace tovrate::ui
