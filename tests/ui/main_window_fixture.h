// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A real main window for offscreen tests: created as the program creates
// it (FormCreate included), with every message box recorded and answered
// at once unless a test takes over the box seam. A test that sets
// `language` before SetUp gets the window in that language, with the
// translations loaded as the program loads them; otherwise none is loaded
// and the texts are the Russian of the source.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/decimal_separator.h"
#include "controls/application.h"
#include "controls/message_box.h"
#include "indicator/led_backend.h"
#include "settings/settings_steps.h"
#include "tests/support/temp_folder.h"
#include "ui/main_window.h"
#include "ui/main_window_texts.h"
#include "ui/translations.h"

namespace tovrate::ui {

// For GoogleTest's messages.
inline void PrintTo(UiLanguage language, std::ostream* out) {
  *out << (language == UiLanguage::kRussian ? "Russian" : "English");
}

// A keyboard LED that records what the window asks of it, and reaches the
// keyboard while `why_dark` holds no reason.
class RecordingLed : public indicator::LedBackend {
 public:
  RecordingLed(std::vector<std::string>& log,
               const std::optional<indicator::DarkLedReason>& why_dark)
      : log_(log), why_dark_(why_dark) {}
  void WriteScrollLock(bool on) override { log_.push_back(on ? "on" : "off"); }
  void Restore() override { log_.push_back("restore"); }
  void Abandon() override { log_.push_back("abandon"); }
  std::optional<indicator::DarkLedReason> WhyDark() override { return why_dark_; }

 private:
  std::vector<std::string>& log_;
  const std::optional<indicator::DarkLedReason>& why_dark_;
};

struct RecordedBox {
  std::string text;
  std::string title;
  unsigned flags;
};

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator(U',');
    settings_folder.SetUp();
    settings_path = settings_folder.Path("tovrate.ini");
    seams.bind_settings_file = [this] { return TIniFile(settings_path); };
    seams.make_key_led = [this] {
      return indicator::TKeyLed(std::make_unique<RecordingLed>(led_writes, led_why_dark));
    };
    controls::SetMessageBoxSeam([this](const std::shared_ptr<controls::MessageBoxRequest>& box) {
      boxes.push_back({box->Text(), box->Title(), box->Flags()});
      box->Answer();
    });
    if (language) {
      translations = std::make_unique<Translations>(*language);
      // Else the window would be tested in a language it does not show.
      ASSERT_EQ(translations->Language(), *language)
          << "no translation in " << ProgramTranslationsFolder().toStdString();
    }
    application = std::make_unique<controls::TApplication>();
    controls::Application->Initialize();
    controls::Application->SetTitle(std::string(kApplicationTitle));
    controls::Application->CreateForm(form, seams);
  }

  void TearDown() override {
    application.reset();
    MainWindow = nullptr;
    translations.reset();
    controls::SetMessageBoxSeam({});
    settings_folder.TearDown();
    SetDecimalSeparator(U'.');
  }

  // Shows the window and waits until it is active, as at start-up.
  void ShowActive() {
    form->show();
    QApplication::setActiveWindow(form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  }

  std::string FocusName() const {
    QWidget* focus = QApplication::focusWidget();
    // A spin edit's or combo box's inner line edit stands for its control.
    while (focus != nullptr && focus->objectName().isEmpty()) {
      focus = focus->parentWidget();
    }
    return focus == nullptr ? "" : focus->objectName().toStdString();
  }

  std::vector<std::string> ReportLines() const { return form->reportBox->Lines(); }

  // A folder of the test's own for the settings file, empty at first.
  struct Folder : TempFolderTest {
    void TestBody() override {}
    using TempFolderTest::MakeFile;
    using TempFolderTest::Path;
    using TempFolderTest::SetUp;
    using TempFolderTest::TearDown;
  } settings_folder;
  std::string settings_path;
  TMainWindow::Seams seams;

  std::optional<UiLanguage> language;
  std::unique_ptr<Translations> translations;
  std::unique_ptr<controls::TApplication> application;
  TMainWindow*& form = MainWindow;
  std::vector<RecordedBox> boxes;
  std::vector<std::string> led_writes;
  std::optional<indicator::DarkLedReason> led_why_dark;  // none: the LED is reached
};

}  // namespace tovrate::ui
