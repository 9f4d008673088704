// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Fixed colours stay as written in every colour group; system colours follow
// the application palette, also when it changes later.
#include "controls/palette_color.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "controls/font.h"

namespace tovrate::controls {
namespace {

class PaletteColorTest : public ::testing::Test {
 protected:
  void SetUp() override { saved_ = QApplication::palette(); }
  void TearDown() override {
    QApplication::setPalette(saved_);
    QCoreApplication::processEvents();
  }

  // Switches the application to a scheme with these text colours; the
  // widgets hear of it through posted events.
  static void UseScheme(QColor text, QColor disabled_text) {
    QPalette scheme = QApplication::palette();
    scheme.setColor(QPalette::WindowText, text);
    scheme.setColor(QPalette::Disabled, QPalette::WindowText, disabled_text);
    QApplication::setPalette(scheme);
    QCoreApplication::processEvents();
  }

 private:
  QPalette saved_;
};

TEST_F(PaletteColorTest, FixedColourHoldsInEveryGroup) {
  QLabel label;
  SetPaletteColor(label, QPalette::WindowText, clRed);
  UseScheme(Qt::white, Qt::gray);
  for (const QPalette::ColorGroup group :
       {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    SCOPED_TRACE(group);
    EXPECT_EQ(label.palette().color(group, QPalette::WindowText), QColor(0xFF, 0, 0));
  }
}

TEST_F(PaletteColorTest, SystemColourFollowsTheApplicationPalette) {
  QLabel label;
  // A fixed colour first: the system colour must undo it.
  SetPaletteColor(label, QPalette::WindowText, clRed);
  SetPaletteColor(label, QPalette::WindowText, clWindowText);
  UseScheme(QColor(0xEE, 0xEE, 0xEE), QColor(0x77, 0x77, 0x77));
  EXPECT_EQ(label.palette().color(QPalette::Active, QPalette::WindowText),
            QColor(0xEE, 0xEE, 0xEE));
  EXPECT_EQ(label.palette().color(QPalette::Disabled, QPalette::WindowText),
            QColor(0x77, 0x77, 0x77));
}

TEST_F(PaletteColorTest, FontColourOfAnotherRoleStaysFixed) {
  QLabel label;
  SetPaletteColor(label, QPalette::Base, clCream);
  ApplyFont(label, WindowFont());
  UseScheme(Qt::white, Qt::gray);
  EXPECT_EQ(PaletteColor(label, QPalette::Base), clCream);
  EXPECT_EQ(PaletteColor(label, QPalette::WindowText), 0xFFFFFFu);
}

}  // namespace
}  // namespace tovrate::controls
