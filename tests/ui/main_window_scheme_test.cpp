// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The window under a dark colour scheme: the system colours follow the
// application palette, the fixed ones keep their values.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

#include "controls/palette_color.h"
#include "tests/ui/main_window_fixture.h"

namespace tovrate::ui {
namespace {

// A scheme like qt6ct's "darker": light text on dark grey.
QPalette DarkScheme() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
  dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
  dark.setColor(QPalette::Text, QColor(0xE0, 0xE0, 0xE0));
  dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::ButtonText, QColor(0xE0, 0xE0, 0xE0));
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    dark.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
  }
  return dark;
}

// The relative luminance of the web's contrast rules.
double Luminance(const QColor& color) {
  const auto channel = [](double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
         0.0722 * channel(color.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class DarkSchemeTest : public MainWindowTest {
 protected:
  void SetUp() override {
    saved_ = QApplication::palette();
    QApplication::setPalette(DarkScheme());
    MainWindowTest::SetUp();
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    QApplication::setPalette(saved_);
  }

 private:
  QPalette saved_;
};

TEST_F(DarkSchemeTest, EveryCaptionContrastsWithItsBackground) {
  std::vector<QWidget*> captions;
  for (QWidget* widget : form->findChildren<QWidget*>()) {
    if (qobject_cast<QLabel*>(widget) != nullptr || qobject_cast<QGroupBox*>(widget) != nullptr ||
        qobject_cast<QAbstractButton*>(widget) != nullptr) {
      captions.push_back(widget);
    }
  }
  ASSERT_FALSE(captions.empty());
  for (QWidget* caption : captions) {
    // The red note of the maximised window and the indicator switch's green
    // (it has no caption) keep their fixed colours.
    if (caption == form->restoreNote || caption == form->indicatorSwitch ||
        caption->objectName().isEmpty()) {
      continue;
    }
    SCOPED_TRACE(caption->objectName().toStdString());
    const QPalette& colours = caption->palette();
    // Disabled captions are meant to be faint: the enabled state is checked.
    const auto contrast = [&](QPalette::ColorRole text, QPalette::ColorRole background) {
      return Contrast(colours.color(QPalette::Active, text),
                      colours.color(QPalette::Active, background));
    };
    EXPECT_GE(contrast(QPalette::WindowText, QPalette::Window), 4.5);
    EXPECT_GE(contrast(QPalette::ButtonText, QPalette::Button), 4.5);
  }
}

TEST_F(DarkSchemeTest, DisabledEditShowsTheDisabledTextColour) {
  ASSERT_FALSE(form->audioSizeField->isEnabled());
  EXPECT_EQ(form->audioSizeField->palette().color(QPalette::Disabled, QPalette::Text),
            QColor(0x80, 0x80, 0x80));
  EXPECT_EQ(form->Color(), 0x353535u);
  EXPECT_EQ(controls::PaletteColor(*form->hoursField, QPalette::Base), 0x2A2A2Au);
}

TEST_F(DarkSchemeTest, FixedColoursKeepTheirValues) {
  EXPECT_EQ(form->reportBox->Color(), controls::clCream);
  EXPECT_EQ(controls::PaletteColor(*form->reportBox, QPalette::Text), controls::clNavy);
  form->ShowRestoreNote();  // made at the first maximise
  EXPECT_EQ(controls::PaletteColor(*form->restoreNote, QPalette::WindowText), controls::clRed);
  EXPECT_EQ(controls::PaletteColor(*form->indicatorSwitch, QPalette::WindowText),
            controls::clGreen);
  EXPECT_EQ(form->indicatorLamp->BrushColor(), controls::clSilver);
}

}  // namespace
}  // namespace tovrate::ui
