// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Push buttons, labels and edits.
#include <gtest/gtest.h>

#include "controls/button.h"
#include "controls/edit.h"
#include "controls/label.h"
#include "input_fixture.h"

namespace tovrate::controls {
namespace {

// Sends simulated mouse and keyboard input to a button, a label and edits, and checks which events
// their handlers receive and how text, size and focus change. Each fixture first runs the base
// SetUp, then makes its control and attaches a handler that counts clicks or stores texts. The
// tests call setters or send input and compare the result with that counter or list. GoogleTest
// builds a new fixture for each test, so the counts start at zero.
class ButtonTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    button = &Make<TButton>("Button1");
    // The top works out at 12, so the button covers x 232 to 288 and y 12 to 36.
    button->SetBounds(232, 312 - 300, 57, 25);
    button->SetCaption("Старт");
    button->OnClick = [this] { ++clicks; };
  }

  TButton* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, MouseSpaceAndEnterPressTheFocusedButton) {
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
  Focus(*button);
  // Space, Return and the keypad's Enter each press once, which with the mouse click above makes
  // four.
  QTest::keyClick(button, Qt::Key_Space);
  QTest::keyClick(button, Qt::Key_Return);
  QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(clicks, 4);
  // Neither Escape nor Return with Ctrl held counts as a press, so the total stays at four.
  QTest::keyClick(button, Qt::Key_Escape);
  QTest::keyClick(button, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(clicks, 4);
  EXPECT_EQ(button->Caption(), "Старт");
}

TEST_F(ButtonTest, EnterElsewherePressesNoButton) {
  auto& edit = Make<TEdit>("Edit1");
  Focus(edit);
  QTest::keyClick(&edit, Qt::Key_Return);
  QTest::keyClick(&edit, Qt::Key_Escape);
  EXPECT_EQ(clicks, 0);
  // A default or auto-default button in a Qt dialog reacts to Enter while another widget has the
  // focus. Both properties must stay off for Enter in an edit to press nothing.
  EXPECT_FALSE(button->isDefault());
  EXPECT_FALSE(button->autoDefault());
}

class LabelTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    label = &Make<TLabel>("Label6");
    label->SetFont(ArialFont());
    label->OnClick = [this] { ++clicks; };
  }

  TLabel* label = nullptr;
  int clicks = 0;
};

TEST_F(LabelTest, AutomaticSizingFollowsTheTextUnlessSwitchedOff) {
  const QFontMetrics metrics(label->font());
  // These bounds do not last: with automatic sizing on, the next caption replaces 79 by 17 with
  // the measured size of the text.
  label->SetBounds(74, 42, 79, 17);
  label->SetCaption("1xCD 700 Мб");
  EXPECT_EQ(label->size(),
            QSize(metrics.horizontalAdvance(QString::fromUtf8("1xCD 700 Мб")), metrics.height()));
  label->SetCaption("    ");  // blanks count
  EXPECT_EQ(label->width(), metrics.horizontalAdvance("    "));
  // Must come before the bounds, because an automatically sized label would shrink or grow back to
  // its text at once.
  label->SetAutoSize(false);
  label->SetBounds(74, 42, 79, 17);
  label->SetCaption("Произвольно");
  EXPECT_EQ(label->geometry(), QRect(74, 42, 79, 17));
}

TEST_F(LabelTest, NewBoundsAndANewFontSizeItToItsTextAgain) {
  const QString caption = QString::fromUtf8("1xCD 700 Мб");
  label->SetCaption(caption.toStdString());
  // Only the position 74, 42 survives. The size is taken from the caption that was set before.
  label->SetBounds(74, 42, 79, 17);
  const QFontMetrics metrics(label->font());
  EXPECT_EQ(label->geometry(), QRect(74, 42, metrics.horizontalAdvance(caption), metrics.height()));
  TFont larger = ArialFont();
  larger.height = 20;
  label->SetFont(larger);
  // Measured anew because the earlier metrics belong to the old font. They are still needed to
  // show that the label grew.
  const QFontMetrics larger_metrics(label->font());
  EXPECT_EQ(label->size(),
            QSize(larger_metrics.horizontalAdvance(caption), larger_metrics.height()));
  EXPECT_GT(label->height(), metrics.height());
}

TEST_F(LabelTest, WordWrapKeepsTheWidthAndTakesTheWrappedHeight) {
  // With wrapping on, the width of 49 is a limit that stays, and only the height of 10 gives way.
  // The caption needs at least two lines at that width, and the exact number depends on the font,
  // so the check is a lower bound.
  label->SetWordWrap(true);
  label->SetBounds(8, 40, 49, 10);
  label->SetCaption("Частота мигания (сек):");
  EXPECT_EQ(label->width(), 49);
  EXPECT_GE(label->height(), 2 * QFontMetrics(label->font()).height());
}

TEST_F(LabelTest, ALeftPressAndReleaseInsideRaisesClick) {
  label->SetAutoSize(false);
  label->SetBounds(240, 40, 12, 13);
  // Only this click counts. The right button is ignored, and the last press starts inside at x 3
  // but is released at x 30, beyond the label's width of 12.
  QTest::mouseClick(label, Qt::LeftButton);
  QTest::mouseClick(label, Qt::RightButton);
  QTest::mousePress(label, Qt::LeftButton, {}, QPoint(3, 3));
  QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(30, 3));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
}

TEST_F(LabelTest, ATransparentLabelPaintsNoBackground) {
  EXPECT_FALSE(label->Transparent());
  // The background fill is the inverse of Transparent and has to change together with it.
  EXPECT_TRUE(label->autoFillBackground());
  label->SetTransparent(true);
  EXPECT_TRUE(label->Transparent());
  EXPECT_FALSE(label->autoFillBackground());
}

class EditTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    edit = &Make<TEdit>("Edit5");
    // Reads the text while the event is being raised, so the list also shows that the new text is
    // already in place by then.
    edit->OnChange = [this] { changes.push_back(edit->Text()); };
  }

  TEdit* edit = nullptr;
  std::vector<std::string> changes;  // the text at each OnChange
};

TEST_F(EditTest, EveryTextChangeRaisesChangeAndAnUnchangedWriteNothing) {
  edit->SetText("Нет файла");
  // Writing the same text again must add no entry. The Backspace afterwards removes the last
  // letter, which gives the second and final entry.
  edit->SetText("Нет файла");
  Focus(*edit);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(changes, (std::vector<std::string>{"Нет файла", "Нет файл"}));
}

TEST_F(EditTest, AReadOnlyEditCanBeCopiedButNotChanged) {
  edit->SetText("128");
  edit->SetReadOnly(true);
  Focus(*edit);
  QTest::keyClicks(edit, "5");
  QTest::keyClick(edit, Qt::Key_Backspace);
  // Gives the cut something to remove. Since a read-only edit refuses the cut, the selection is
  // still there for the copy below, which puts the whole text on the clipboard.
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(edit->Text(), "128");
  QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), "128");
}

TEST_F(EditTest, TabSkipsDisabledEditsAndEditsWithoutTabStop) {
  auto& first = Make<TEdit>("first");
  auto& no_tab_stop = Make<TEdit>("no_tab_stop");
  auto& disabled = Make<TEdit>("disabled");
  auto& last = Make<TEdit>("last");
  int top = 40;
  // The tops are 40, 70, 100 and 130. With a height of 22 that leaves 8 pixels between neighbours,
  // so each click lands on the intended edit.
  for (TEdit* placed : {&first, &no_tab_stop, &disabled, &last}) {
    placed->SetBounds(10, top, 100, 22);
    top += 30;
  }
  no_tab_stop.SetTabStop(false);
  disabled.setEnabled(false);
  EXPECT_FALSE(no_tab_stop.TabStop());
  Focus(first);
  // One Tab has to pass over two edits in creation order, the one without a tab stop and the
  // disabled one.
  QTest::keyClick(&first, Qt::Key_Tab);
  EXPECT_TRUE(last.hasFocus());
  // Without a tab stop an edit can still be clicked into.
  QTest::mouseClick(&no_tab_stop, Qt::LeftButton);
  EXPECT_TRUE(no_tab_stop.hasFocus());
  // A disabled edit takes no focus from a click, so the focus stays where the previous click put
  // it.
  QTest::mouseClick(&disabled, Qt::LeftButton);
  EXPECT_TRUE(no_tab_stop.hasFocus());
}

}  // namespace
}  // namespace tovrate::controls
