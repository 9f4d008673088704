// The settings file: loaded at the window's creation, stored at its close
// through the close box, and the remember flag that decides what is stored.
#include "settings/settings_steps.h"
#include "settings/settings_window.h"
#include "ui/unit1.h"

namespace tovrate::ui {

namespace {

// The main window as the settings steps see it.
class Form1Settings : public SettingsWindow {
 public:
  explicit Form1Settings(TForm1& form) : form_(form) {}

  bool RememberBoxTicked() const override { return form_.CheckBox2->Checked(); }
  void SetRememberBoxTicked(bool ticked) override { form_.CheckBox2->SetChecked(ticked); }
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
  std::string TargetSizeText() const override { return form_.ComboBox1->Text(); }
  void SetTargetSizeTextSilently(const std::string& text) override {
    form_.ComboBox1->SetText(text);  // a program write raises no change event
  }
  void OpenCentred() override { form_.SetPosition(TPosition::poDesktopCenter); }

 private:
  TSpinEdit& Field(SpinField field) const {
    switch (field) {
      case SpinField::kHours:
        return *form_.SpinEdit1;
      case SpinField::kMinutes:
        return *form_.SpinEdit2;
      case SpinField::kSeconds:
        return *form_.SpinEdit3;
      case SpinField::kBlink:
        break;
    }
    return *form_.SpinEdit4;
  }

  TForm1& form_;
};

}  // namespace

std::function<TIniFile()> TForm1::BindSettingsFileSeam = BindSettingsFile;

void TForm1::LoadSettingsStep() {
  SettingsFile.emplace(BindSettingsFileSeam());
  Form1Settings window(*this);
  LoadSettings(*SettingsFile, window);
}

void TForm1::StoreSettingsStep() {
  const Form1Settings window(*this);
  StoreSettings(*SettingsFile, window);
}

void TForm1::CheckBox2Click() {
  Form1Settings window(*this);
  UpdateRememberFlag(window);
}

}  // namespace tovrate::ui
