// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The window under the pointer: check boxes and radio buttons take clicks
// anywhere in their designed bounds, and the group boxes' frames run through
// their captions' middle, where the layout's controls expect them.
#include <QAccessible>
#include <QImage>
#include <QStyleOptionGroupBox>

#include "tests/ui/main_window_fixture.h"

namespace tovrate::ui {
namespace {

TEST_F(MainWindowTest, ChoiceButtonsTakeClicksAnywhereInTheirDesignedBounds) {
  ShowActive();
  const struct {
    QAbstractButton* button;
    QRect designed;  // in its parent
  } rows[] = {
      {form->rememberBox, QRect(16, 288, 121, 17)},
      {form->audioSizeModeButton, QRect(8, 48, 129, 17)},
      {form->indicatorSwitch, QRect(266, 232, 15, 17)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.button->objectName().toStdString());
    ASSERT_EQ(row.button->geometry(), row.designed);
    const bool before = row.button->isChecked();
    // Near the far right corner: past the caption's last letter.
    QTest::mouseClick(row.button, Qt::LeftButton, Qt::NoModifier,
                      QPoint(row.designed.width() - 2, row.designed.height() - 2));
    EXPECT_NE(row.button->isChecked(), before);
    // What a screen reader reports as the button's extent.
    const QRect extent = QAccessible::queryAccessibleInterface(row.button)->rect();
    EXPECT_EQ(extent, QRect(row.button->mapToGlobal(QPoint(0, 0)), row.designed.size()));
  }
}

TEST_F(MainWindowTest, GroupBoxFrameRunsThroughTheCaptionsMiddle) {
  ShowActive();
  for (controls::TGroupBox* group :
       {form->videoGroup, form->audioGroup, form->targetSizeGroup, form->indicatorGroup}) {
    SCOPED_TRACE(group->objectName().toStdString());
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    const QRect caption = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                         QStyle::SC_GroupBoxLabel, group);
    const QImage image = group->grab().toImage();
    const QRgb background = group->palette().color(QPalette::Window).rgb();
    const int middle = caption.center().y();
    // The top line: beside the caption, on the caption's middle row, and on
    // no row further down.
    const int x = (caption.right() + group->width()) / 2;
    int line_row = -1;
    for (int y = 0; y < group->height() / 2 && line_row < 0; ++y) {
      if (image.pixel(x, y) != background) {
        line_row = y;
      }
    }
    EXPECT_EQ(line_row, middle);
    // The line shows left of the caption too, and stops short of it.
    EXPECT_NE(image.pixel(caption.left() - 4, middle), background);
    EXPECT_EQ(image.pixel(caption.left() - 1, middle), background);
  }
}

}  // namespace
}  // namespace tovrate::ui
