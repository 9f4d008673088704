// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The settings file: loaded at the window's creation, stored at its close
// through the close box, and the remember flag that decides what is stored.
#include "settings/settings_steps.h"
#include "settings/settings_window.h"
#include "ui/main_window.h"

namespace tovrate::ui {

using controls::TPosition;
using controls::TSpinEdit;

namespace {

// The main window as the settings steps see it.
class SettingsWindowAdapter : public TSettingsWindow {
 public:
  explicit SettingsWindowAdapter(TMainWindow& form) : form_(form) {}

  bool RememberBoxTicked() const override { return form_.rememberBox->Checked(); }
  void SetRememberBoxTicked(bool ticked) override { form_.rememberBox->SetChecked(ticked); }
  bool RememberSettings() const override { return form_.RememberSettings; }
  void SetRememberSettings(bool remember) override { form_.RememberSettings = remember; }
  std::int32_t Top() const override { return form_.Top(); }
  std::int32_t Left() const override { return form_.Left(); }
  void SetTop(std::int32_t top) override { form_.SetTop(top); }
  void SetLeft(std::int32_t left) override { form_.SetLeft(left); }
  std::string SpinFieldText(SpinField field) const override { return Field(field).Text(); }
  void SetSpinFieldValue(SpinField field, std::int32_t value) override {
    Field(field).SetValue(value);
  }
  std::string TargetSizeText() const override { return form_.targetSizeBox->Text(); }
  void SetTargetSizeTextSilently(const std::string& text) override {
    form_.targetSizeBox->SetText(text);  // a program write raises no change event
  }
  void OpenCentred() override { form_.SetPosition(TPosition::poDesktopCenter); }

 private:
  TSpinEdit& Field(SpinField field) const {
    switch (field) {
      case SpinField::kHours:
        return *form_.hoursField;
      case SpinField::kMinutes:
        return *form_.minutesField;
      case SpinField::kSeconds:
        return *form_.secondsField;
      case SpinField::kBlink:
        break;
    }
    return *form_.blinkIntervalField;
  }

  TMainWindow& form_;
};

}  // namespace

void TMainWindow::LoadSettingsStep() {
  SettingsFile.emplace(bind_settings_file_());
  SettingsWindowAdapter window(*this);
  LoadSettings(*SettingsFile, window);
}

void TMainWindow::StoreSettingsStep() {
  const SettingsWindowAdapter window(*this);
  StoreSettings(*SettingsFile, window);
}

void TMainWindow::RememberClick() {
  SettingsWindowAdapter window(*this);
  UpdateRememberFlag(window);
}

}  // namespace tovrate::ui
