// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// TForm on the offscreen platform, whose frame is a plain 2 px border once
// the window is shown. Frame sizes under a real window manager need an X
// server.
#include "controls/form.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>

#include "controls/button.h"
#include "controls/group_box.h"
#include "controls/scaling.h"

namespace tovrate::controls {
namespace {

// Checks the size, placement, focus and scaling of a form, both before and after it is shown. The
// tests build this fixed layout of 295 by 409, move or resize the form by code and read the result
// back through its own getters or Qt's geometry. Placement passes through a snap to the screen
// edges, and some behaviour belongs to the first show alone, so the order of setters and show
// matters. Once the form is shown, tests wait for the window system before they rely on its state.
class DesignedForm : public TForm {
 public:
  DesignedForm() : TForm(QStringLiteral("Form1")) {
    SetCaption("MIRDANE Tovrate v2.2");
    SetClientWidth(295);
    SetClientHeight(409);
  }
};

// The part of the screen left to windows, whose edges the snap test measures against.
QRect WorkArea() {
  return QGuiApplication::primaryScreen()->availableGeometry();
}

TEST(Form, HasAFixedClientSizeAndNoMaximiseButton) {
  DesignedForm form;
  EXPECT_EQ(form.objectName(), QStringLiteral("Form1"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("MIRDANE Tovrate v2.2"));
  // Equal minimum and maximum sizes are what keep the user from resizing the form.
  EXPECT_EQ(form.minimumSize(), QSize(295, 409));
  EXPECT_EQ(form.maximumSize(), QSize(295, 409));
  const Qt::WindowFlags flags = form.windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
  EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
}

TEST(Form, PlacementsByCodeGoThroughTheSnap) {
  DesignedForm form;
  // Top 1 then Left 1, as the first start loads them: the corner.
  form.SetTop(1);
  EXPECT_EQ(form.Top(), 0);
  form.SetLeft(1);
  EXPECT_EQ(form.Left(), 0);
  // Far enough from the edges that the snap leaves both values alone.
  form.SetLeft(150);
  form.SetTop(120);
  EXPECT_EQ((TPlacement{form.Left(), form.Top()}), (TPlacement{150, 120}));
  const QRect work = WorkArea();
  // Places the right edge 9 pixels short of the work area's edge. That is close enough for the
  // snap, which moves the form until the edges meet.
  form.SetLeft(work.x() + work.width() - 295 - 9);
  EXPECT_EQ(form.Left() + form.Width(), work.x() + work.width());
  form.SetTop(-5000);
  EXPECT_EQ(form.Top(), -5000);  // no check against the screen beyond the snap
}

TEST(Form, OuterSizeSettingKeepsTheCornerAndTheState) {
  DesignedForm form;
  form.SetLeft(100);
  form.SetTop(50);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // The outer size includes the frame. With a border of 2 pixels on each side, 303 by 436 leaves a
  // client area of 299 by 432, and the fixed limits must follow it.
  form.SetOuterWidth(303);
  form.SetOuterHeight(436);
  EXPECT_EQ(form.Width(), 303);
  EXPECT_EQ(form.Height(), 436);
  EXPECT_EQ((TPlacement{form.Left(), form.Top()}), (TPlacement{100, 50}));
  EXPECT_EQ(form.maximumSize(), form.size());  // still not resizable
  EXPECT_EQ(form.minimumSize(), form.size());
  EXPECT_EQ(form.WindowState(), TWindowState::wsNormal);
}

TEST(Form, OuterSizeSettingShrinksAMaximisedWindow) {
  DesignedForm form;
  form.Show(TWindowState::wsMaximized);
  // Waits until the form is wider than the size set below, so that the change really is a
  // reduction.
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.ClientWidth() > 303; }));
  // Taken only after maximising, because it is the maximised window's corner that has to stay.
  const TPlacement corner{form.Left(), form.Top()};
  form.SetOuterWidth(303);
  form.SetOuterHeight(436);
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.Width() == 303 && form.Height() == 436; }));
  EXPECT_EQ((TPlacement{form.Left(), form.Top()}), corner);
}

TEST(Form, DesktopCentredPlacementOnFirstShow) {
  DesignedForm form;
  // Must be set before the first show, which is when the centring takes place.
  form.SetPosition(TPosition::poDesktopCenter);
  form.show();
  // Spans all screens together and includes areas such as task bars, unlike the work area above.
  const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
  const TPlacement centred =
      CentredPlacement(desktop.width(), desktop.height(), form.Width(), form.Height());
  EXPECT_EQ((TPlacement{form.Left(), form.Top()}), centred);
  // Only the first show centres.
  form.hide();
  form.SetLeft(40);
  form.show();
  EXPECT_EQ(form.Left(), 40);
}

TEST(Form, FirstActivationFocusesTheFirstControlOfTheTabOrder) {
  DesignedForm form;
  // A plain QWidget accepts no focus by default, so it cannot be chosen although it was created
  // first.
  auto* label_like = new QWidget(&form);  // takes no focus
  auto* disabled = new QLineEdit(&form);
  disabled->setEnabled(false);
  auto* box = new TGroupBox(&form, QStringLiteral("GroupBox1"));
  auto* inside = new QLineEdit(box);
  auto* later = new QLineEdit(&form);
  // Tab order: disabled, later, the group box's edit.
  QWidget::setTabOrder(disabled, later);
  QWidget::setTabOrder(later, inside);
  // The second call leaves the focus on the edit in the group box. If an earlier focus counted,
  // that edit would win. Instead the first enabled control in the tab order gets it.
  later->setFocus();  // a focus chosen before the first show does not count
  inside->setFocus();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_EQ(QApplication::focusWidget(), later);
  (void)label_like;
}

TEST(Form, ScaleByScalesClientAreaControlsAndGroupBoxChildrenOnly) {
  DesignedForm form;
  auto* box = new TGroupBox(&form, QStringLiteral("GroupBox1"));
  box->SetBounds(8, 72, 281, 49);
  auto* spin = new QSpinBox(box);
  spin->setGeometry(120, 16, 41, 23);
  auto* outside = new QPushButton(&form);
  outside->setGeometry(352, 260, 75, 25);

  // Edges are scaled and rounded, and sizes follow from their difference. The outside button's
  // left edge goes from 352 to 433 and its right edge from 427 to 526, so it becomes 93 wide,
  // where scaling the width of 75 directly would give 92.
  form.ScaleBy(16, 13);
  EXPECT_EQ(form.maximumSize(), QSize(363, 503));
  EXPECT_EQ(box->geometry(), QRect(10, 89, 346, 60));
  EXPECT_EQ(spin->geometry(), QRect(148, 20, 50, 28));
  EXPECT_EQ(outside->geometry(), QRect(433, 320, 93, 31));

  // At the designed text height nothing changes.
  form.ScaleToTextHeight(form.TextHeight());
  EXPECT_EQ(form.maximumSize(), QSize(363, 503));
}

// A control placed beyond the designed client area, as for a maximised
// window, is hidden to Qt: Tab skips it and a screen reader finds nothing
// showing there, until the window is large enough to show it.
TEST(Form, ControlsOffTheClientAreaAreHiddenUntilTheyLieOnIt) {
  DesignedForm form;
  auto* before = new TButton(&form, QStringLiteral("Before"));
  before->SetBounds(8, 8, 75, 25);
  auto* beyond = new TButton(&form, QStringLiteral("Beyond"));
  beyond->SetBounds(352, 8, 105, 25);
  auto* after = new TButton(&form, QStringLiteral("After"));
  after->SetBounds(8, 40, 75, 25);
  auto* edge = new TButton(&form, QStringLiteral("Edge"));
  edge->SetBounds(290, 72, 75, 25);  // partly on the window
  auto* box = new TGroupBox(&form, QStringLiteral("GroupBox1"));
  box->SetBounds(8, 104, 100, 50);
  auto* past_box = new TButton(box, QStringLiteral("PastTheBox"));
  past_box->SetBounds(120, 16, 40, 22);  // on the window, but beyond its box
  QWidget::setTabOrder(before, beyond);
  QWidget::setTabOrder(beyond, after);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

  const auto showing = [](QWidget* control) {
    return !QAccessible::queryAccessibleInterface(control)->state().invisible;
  };
  EXPECT_FALSE(beyond->isVisible());
  EXPECT_FALSE(showing(beyond));
  EXPECT_FALSE(past_box->isVisible());
  EXPECT_TRUE(edge->isVisible());
  EXPECT_TRUE(showing(before));
  before->setFocus();
  QTest::keyClick(before, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), after);

  form.Show(TWindowState::wsMaximized);
  ASSERT_TRUE(QTest::qWaitFor([&] { return beyond->isVisible(); }));
  EXPECT_TRUE(showing(beyond));
  EXPECT_FALSE(past_box->isVisible()) << "a box cuts its controls off whatever the window's size";
  before->setFocus();
  QTest::keyClick(before, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), beyond) << "its place in the tab order is kept";

  // Shown or hidden as the program asks while it lies on the window, and
  // hidden by the program it stays so when the window changes.
  beyond->hide();
  EXPECT_FALSE(beyond->isVisible());
  form.SetOuterWidth(form.Width() + 1);
  EXPECT_FALSE(beyond->isVisible());
  beyond->show();
  EXPECT_TRUE(beyond->isVisible());

  // Back at the designed size it goes, and the focus with it.
  form.SetOuterWidth(295);
  EXPECT_FALSE(beyond->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), after);

  // Moved onto the window it comes back; shown while off it, it stays away.
  beyond->SetBounds(100, 8, 105, 25);
  EXPECT_TRUE(beyond->isVisible());
  beyond->SetBounds(352, 8, 105, 25);
  beyond->show();
  EXPECT_FALSE(beyond->isVisible());
}

TEST(Form, ColourAndFont) {
  DesignedForm form;
  form.SetColor(0xFFFBF0);
  EXPECT_EQ(form.Color(), 0xFFFBF0u);
  // No font has been set, so these are the values a new form starts with.
  EXPECT_EQ(form.Font().name, "MS Sans Serif");
  EXPECT_EQ(form.font().pixelSize(), 11);
}

}  // namespace
}  // namespace tovrate::controls
