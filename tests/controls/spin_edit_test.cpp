// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The spin edit: its value rule and limits, the typed-character path with
// its own check and the beep, the typing-disabled mode, the arrows and keys.
#include "controls/spin_edit.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QTestEventList>
#include <QToolButton>
#include <limits>
#include <stdexcept>

#include "base/errors.h"
#include "input_fixture.h"

namespace tovrate::controls {
namespace {

// Adds one spin edit to the shown window of InputTest and counts its two events. A test may assign
// its own handler to OnChange, and from then on `changes` stands still.
class SpinEditTest : public InputTest {
 protected:
  void SetUp() override {
    // This has to come first, because Make places the control in `window`, which the base SetUp
    // creates.
    InputTest::SetUp();
    spin = &Make<TSpinEdit>("SpinEdit1");
    spin->SetBounds(10, 10, 60, 23);
    spin->OnChange = [this] { ++changes; };
    spin->OnClick = [this] { ++clicks; };
  }

  // Owned by `window`, so the base TearDown deletes it together with the window; a test must not
  // delete it.
  TSpinEdit* spin = nullptr;
  int changes = 0;
  int clicks = 0;
};

// Reading is strict about form but ignores the limits. Leading zeros, a leading blank and the
// hexadecimal "$10" (16) are numbers, while a trailing blank, a comma or 2147483648, one past the
// 32-bit range, give the minimum, 1. Both 75 and -3 lie outside 1..60 and still come back as they
// are.
TEST_F(SpinEditTest, ValueIsTheTextReadAsIntegerOrTheMinimum) {
  spin->SetMinValue(1);
  spin->SetMaxValue(60);
  const struct {
    const char* text;
    std::int32_t value;
  } cases[] = {{"7", 7}, {"007", 7}, {" 12", 12}, {"75", 75}, {"-3", -3},       {"$10", 16},
               {"", 1},  {"1,5", 1}, {"12 ", 1},  {"abc", 1}, {"2147483648", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    spin->SetText(c.text);
    EXPECT_EQ(spin->Value(), c.value);
  }
}

// Equal limits mean no limit, whatever their number: 5..5 lets 9 through just as 0..0 lets 150 and
// -5 through. With 1..60 a written 0 becomes 1 and 61 becomes 60.
TEST_F(SpinEditTest, SetValueLimitsOnlyWhenTheLimitsDiffer) {
  const struct {
    std::int32_t min, max, value;
    const char* text;
  } cases[] = {{0, 0, 150, "150"}, {0, 0, -5, "-5"}, {1, 60, 0, "1"},   {1, 60, 61, "60"},
               {1, 60, 30, "30"},  {5, 5, 9, "9"},   {0, 59, 59, "59"}, {0, 59, 60, "59"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " <- " << c.value);
    spin->SetMinValue(c.min);
    spin->SetMaxValue(c.max);
    spin->SetValue(c.value);
    EXPECT_EQ(spin->Text(), c.text);
  }
}

TEST_F(SpinEditTest, EveryTextChangeRaisesOnChangeAndAnUnchangedWriteNothing) {
  spin->SetText("5");
  EXPECT_EQ(changes, 1);
  spin->SetText("5");
  // The value 5 gives the text "5" that is already there, so this path raises nothing either.
  spin->SetValue(5);
  EXPECT_EQ(changes, 1);
  // Focus gives Qt::OtherFocusReason, which does not select the text as Tab does, so the 7 lands
  // behind the 5 instead of replacing it.
  Focus(*spin);
  QTest::keyClick(spin, Qt::Key_7);
  EXPECT_EQ(spin->Text(), "57");
  EXPECT_EQ(changes, 2);
}

TEST_F(SpinEditTest, AWriteInsideOnChangeRaisesANestedChange) {
  // The way the duration fields refill an emptied text.
  std::vector<std::string> seen;
  // The text is logged before the write, so the outer call's "" precedes the "0" of the nested
  // one. The nesting ends there because "0" is not empty.
  spin->OnChange = [&] {
    seen.push_back(spin->Text());
    if (spin->Text().empty()) {
      spin->SetText("0");
    }
  };
  spin->SetText("4");
  Focus(*spin);
  QTest::keyClick(spin, Qt::Key_Backspace);
  EXPECT_EQ(spin->Text(), "0");
  EXPECT_EQ(seen, (std::vector<std::string>{"4", "", "0"}));
}

// The window's handler in the typing tables: it refuses "+" and the
// clipboard shortcuts, types "7" for "9" and a backspace for "-".
void WindowKeyPress(char32_t& key) {
  // The numbers are the control characters that Ctrl gives with the 3rd, 22nd, 24th and 26th
  // letters: C, V, X and Z.
  if (key == U'+' || key == 3 || key == 22 || key == 24 || key == 26) {
    // Zero tells the control to drop the character; unlike a refusal by the control's own check,
    // this makes no beep.
    key = 0;
  } else if (key == U'9') {
    key = U'7';
  } else if (key == U'-') {
    // The replacement is carried out as a real backspace: "-" typed behind "12" leaves "1".
    key = 8;
  }
}

// One row of a typing table. Every row starts anew from the text "12" and the clipboard "45", so
// rows do not depend on their order.
struct TypingCase {
  const char* name;
  bool select_all;  // otherwise the caret stands at the end of "12"
  QTestEventList keys;
  const char* text;       // the text afterwards
  int beeps;              // alert sounds
  const char* clipboard;  // the clipboard afterwards ("45" before)
};

// For keys that need a modifier or have no printable character; Chars serves plain typing.
QTestEventList Keys(std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys) {
  QTestEventList list;
  for (const auto& [key, modifiers] : keys) {
    list.addKeyClick(key, modifiers);
  }
  return list;
}

QTestEventList Chars(const char* chars) {
  QTestEventList list;
  list.addKeyClicks(QString::fromLatin1(chars));
  return list;
}

// Runs each row on the same control. `beeps` must be the fixture's own counter, passed by
// reference, since that is the one the beep seam raises while the keys are simulated.
void RunTypingCases(TSpinEdit& spin, const std::vector<TypingCase>& cases, int& beeps) {
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.name);
    spin.SetText("12");
    QGuiApplication::clipboard()->setText("45");
    beeps = 0;
    spin.setFocus();
    if (c.select_all) {
      spin.selectAll();
    } else {
      // Moves the caret to the end without marking, which also drops a selection left by the row
      // before.
      spin.end(false);
    }
    // simulate() is not const and the rows are, so a copy is played.
    QTestEventList keys = c.keys;
    keys.simulate(&spin);
    EXPECT_EQ(spin.Text(), c.text);
    EXPECT_EQ(beeps, c.beeps);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), c.clipboard);
  }
}

TEST_F(SpinEditTest, TypedCharactersPassTheOwnCheckAndThenTheHandler) {
  // Holds the characters of all rows in one string. The expected literal below is split after \x03
  // because the digit 3 that follows would otherwise be read as part of the hex escape.
  std::u32string seen;
  spin->OnKeyPress = [&](char32_t& key) {
    // Logged before WindowKeyPress changes it, so "9" and "-" appear as typed, not as "7" and a
    // backspace.
    seen += key;
    WindowKeyPress(key);
  };
  // Default-constructed flags are empty, which means no modifier.
  const Qt::KeyboardModifiers none;
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
  const std::vector<TypingCase> cases = {
      {"digit", false, Chars("3"), "123", 0, "45"},
      {"digit over the selection", true, Chars("5"), "5", 0, "45"},
      {"separator", false, Chars(","), "12,", 0, "45"},
      {"letter beeps", false, Chars("a"), "12", 1, "45"},
      {"blank beeps", false, Chars(" "), "12", 1, "45"},
      {"other separator beeps", false, Chars("."), "12", 1, "45"},
      {"Enter beeps", false, Keys({{Qt::Key_Return, none}}), "12", 1, "45"},
      {"refused by the handler", false, Chars("+"), "12", 0, "45"},
      {"replaced by the handler", false, Chars("9"), "127", 0, "45"},
      {"replaced by a backspace", false, Chars("-"), "1", 0, "45"},
      {"Backspace", false, Keys({{Qt::Key_Backspace, none}}), "1", 0, "45"},
      {"Escape passes", false, Keys({{Qt::Key_Escape, none}}), "12", 0, "45"},
      {"Ctrl+V refused", false, Keys({{Qt::Key_V, ctrl}}), "12", 0, "45"},
      {"Ctrl+X refused", true, Keys({{Qt::Key_X, ctrl}}), "12", 0, "45"},
      {"Ctrl+C refused", true, Keys({{Qt::Key_C, ctrl}}), "12", 0, "45"},
      {"Ctrl+Z refused", false, Keys({{Qt::Key_3, none}, {Qt::Key_Z, ctrl}}), "123", 0, "45"},
      {"Shift+Insert pastes unfiltered", false, Keys({{Qt::Key_Insert, shift}}), "1245", 0, "45"},
      {"Delete is no character", false, Keys({{Qt::Key_Home, none}, {Qt::Key_Delete, none}}), "2",
       0, "45"},
  };
  RunTypingCases(*spin, cases, beeps);
  // The handler saw only what the own check let through, and no Tab.
  EXPECT_EQ(seen,
            U"35,+9-\b\x1b\x16\x18\x03"
            U"3\x1a");
}

// No key handler is bound here, so the outcome is the control's own. Typed characters, Backspace
// and Enter beep, while the paste and cut shortcuts are dropped silently. A refused cut must not
// turn into a copy either, hence the clipboard still at "45"; only Ctrl+C changes it to "12".
TEST_F(SpinEditTest, WithTheEditorDisabledOnlyTheKeysAndArrowsChangeTheText) {
  spin->SetEditorEnabled(false);
  const Qt::KeyboardModifiers none;
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
  const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
  const std::vector<TypingCase> cases = {
      {"digit beeps", false, Chars("5"), "12", 1, "45"},
      {"digit over the selection beeps", true, Chars("5"), "12", 1, "45"},
      {"letter beeps", false, Chars("x"), "12", 1, "45"},
      {"Backspace beeps", false, Keys({{Qt::Key_Backspace, none}}), "12", 1, "45"},
      {"Enter beeps", false, Keys({{Qt::Key_Return, none}}), "12", 1, "45"},
      {"Delete deletes", false, Keys({{Qt::Key_Home, none}, {Qt::Key_Delete, none}}), "2", 0, "45"},
      {"Ctrl+V pastes nothing", false, Keys({{Qt::Key_V, ctrl}}), "12", 0, "45"},
      {"Shift+Insert pastes nothing", false, Keys({{Qt::Key_Insert, shift}}), "12", 0, "45"},
      {"Ctrl+X cuts nothing", true, Keys({{Qt::Key_X, ctrl}}), "12", 0, "45"},
      {"Shift+Delete cuts nothing", true, Keys({{Qt::Key_Delete, shift}}), "12", 0, "45"},
      {"Ctrl+C still copies", true, Keys({{Qt::Key_C, ctrl}}), "12", 0, "12"},
      {"Up steps", false, Keys({{Qt::Key_Up, none}}), "13", 0, "45"},
  };
  RunTypingCases(*spin, cases, beeps);
}

TEST_F(SpinEditTest, WithTheEditorDisabledTheContextMenuOffersNoCutOrPaste) {
  const auto enabled_entries = [&] {
    // The menu is built anew on each call, so its entries reflect the present state of the field;
    // the caller owns it.
    std::unique_ptr<QMenu> menu(spin->CreateContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions()) {
      if (action->isEnabled() && !action->isSeparator()) {
        // Reduces an entry such as "Cu&t", a tab and its shortcut to the bare "Cut".
        entries << action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&'));
      }
    }
    return entries;
  };
  // Paste needs a filled clipboard, and Cut and Copy need a selection. Without both, the entries
  // would be disabled anyway and the check after SetEditorEnabled(false) would prove nothing.
  SetClipboard("45");
  spin->selectAll();
  EXPECT_TRUE(enabled_entries().contains("Paste"));
  EXPECT_TRUE(enabled_entries().contains("Cut"));
  spin->SetEditorEnabled(false);
  EXPECT_FALSE(enabled_entries().contains("Paste"));
  EXPECT_FALSE(enabled_entries().contains("Cut"));
  EXPECT_TRUE(enabled_entries().contains("Copy"));
}

TEST_F(SpinEditTest, AKeyPressWithoutTextTypesTheCharacterOfItsKey) {
  std::u32string seen;
  spin->OnKeyPress = [&](char32_t& key) { seen += key; };
  spin->SetText("1");
  Focus(*spin);
  // Built by hand because QTest::keyClick would supply the text "4" itself; here the character can
  // only come from the key code.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_4, Qt::NoModifier, QString());
  QApplication::sendEvent(spin, &press);
  EXPECT_EQ(spin->Text(), "14");
  EXPECT_EQ(seen, U"4");
}

TEST_F(SpinEditTest, AnErrorInTheKeyPressHandlerRefusesTheCharacter) {
  // The exception does not reach the test: it ends in the sink set by the fixture, which keeps its
  // message in `errors`.
  spin->OnKeyPress = [](char32_t&) { throw EConvertError("bad key"); };
  spin->SetText("1");
  Focus(*spin);
  QTest::keyClick(spin, Qt::Key_2);
  EXPECT_EQ(spin->Text(), "1");
  EXPECT_EQ(errors, (std::vector<std::string>{"bad key"}));
}

TEST_F(SpinEditTest, MaxLengthLimitsTyping) {
  spin->SetMaxLength(2);
  spin->SetText("");
  Focus(*spin);
  QTest::keyClicks(spin, "123");
  EXPECT_EQ(spin->Text(), "12");
  EXPECT_EQ(spin->MaxLength(), 2);
  spin->SetMaxLength(0);
  EXPECT_EQ(spin->MaxLength(), 0);
}

// A step takes the value of the text, adds or subtracts 1 with 32-bit wrap-around, and then
// applies the limits. An empty text under 1..60 counts as 1 and steps up to 2; 75 steps down to
// 74, which is limited to 60.
TEST_F(SpinEditTest, UpAndDownKeysStepThroughTheLimits) {
  const struct {
    std::int32_t min, max;
    const char* text;
    Qt::Key key;
    const char* stepped;
  } cases[] = {
      {0, 0, "5", Qt::Key_Up, "6"},
      {0, 0, "0", Qt::Key_Down, "-1"},
      {0, 0, "1,5", Qt::Key_Up, "1"},  // no number: the minimum, 0
      {0, 0, "2147483647", Qt::Key_Up, "-2147483648"},
      {0, 0, "-2147483648", Qt::Key_Down, "2147483647"},
      {1, 60, "60", Qt::Key_Up, "60"},
      {1, 60, "1", Qt::Key_Down, "1"},
      {1, 60, "", Qt::Key_Up, "2"},
      {1, 60, "75", Qt::Key_Down, "60"},
  };
  Focus(*spin);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " " << c.text);
    spin->SetMinValue(c.min);
    spin->SetMaxValue(c.max);
    spin->SetText(c.text);
    QTest::keyClick(spin, c.key);
    EXPECT_EQ(spin->Text(), c.stepped);
  }
}

TEST_F(SpinEditTest, AShortClickOnAnArrowStepsOnceOnRelease) {
  spin->SetText("5");
  QTest::mousePress(spin->UpButton(), Qt::LeftButton);
  // The press alone must not step; the single step of a short click belongs to the release.
  EXPECT_EQ(spin->Text(), "5");
  QTest::mouseRelease(spin->UpButton(), Qt::LeftButton);
  EXPECT_EQ(spin->Text(), "6");
  QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
  QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
  EXPECT_EQ(spin->Text(), "4");
  EXPECT_EQ(clicks, 0);  // the arrows are no click into the field
}

TEST_F(SpinEditTest, AHeldArrowRepeatsAndStepsOnceMoreOnRelease) {
  spin->SetText("5");
  QTest::mousePress(spin->UpButton(), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return spin->Value() > 5; }));
  // Read before the event loop runs again, so no further repeat can slip in and the difference of
  // 1 is the release's own step.
  const std::int32_t held = spin->Value();
  QTest::mouseRelease(spin->UpButton(), Qt::LeftButton);
  EXPECT_EQ(spin->Value(), held + 1);
}

TEST_F(SpinEditTest, TheArrowsAreFifteenPixelsWideAtTheRightEndInsideTheBorder) {
  for (const QToolButton* button : {spin->UpButton(), spin->DownButton()}) {
    SCOPED_TRACE(button->objectName().toStdString());
    EXPECT_EQ(button->width(), 15);
    // With the 60 px width from SetUp, the right end must lie at 57, 58 or 59: close to the edge,
    // yet not on its outermost pixel.
    EXPECT_GT(button->x() + button->width(), spin->width() - 4);
    EXPECT_LT(button->x() + button->width(), spin->width());
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
  }
  EXPECT_EQ(spin->UpButton()->y() + spin->UpButton()->height(), spin->DownButton()->y());
}

TEST_F(SpinEditTest, PressingAnArrowMovesTheFocusIntoTheField) {
  auto& other = Make<TSpinEdit>("SpinEdit2");
  other.SetBounds(10, 50, 60, 23);
  Focus(other);
  // The arrow takes no focus itself, so the field has to fetch it, and does so on the press
  // already.
  QTest::mousePress(spin->DownButton(), Qt::LeftButton);
  EXPECT_TRUE(spin->hasFocus());
  QTest::mouseRelease(spin->DownButton(), Qt::LeftButton);
}

// Leaving applies the limits only to a text that is out of range. An empty text stays empty
// although its value reads as 1, and with equal limits even "1,5" is left alone.
TEST_F(SpinEditTest, LeavingTheFieldBringsTheValueWithinExistingLimits) {
  auto& other = Make<TSpinEdit>("SpinEdit2");
  const struct {
    std::int32_t min, max;
    const char* text;
    // The text once the focus has left the field.
    const char* left;
  } cases[] = {{1, 60, "75", "60"}, {1, 60, "0", "1"},    {1, 60, "", ""},
               {1, 60, "30", "30"}, {0, 0, "150", "150"}, {0, 0, "1,5", "1,5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    spin->SetMinValue(c.min);
    spin->SetMaxValue(c.max);
    spin->SetText(c.text);
    Focus(*spin);
    QTest::keyClick(spin, Qt::Key_Tab);
    // The limits are applied on losing the focus, so the text is worth checking only if Tab really
    // moved on.
    ASSERT_TRUE(other.hasFocus());
    EXPECT_EQ(spin->Text(), c.left);
  }
}

TEST_F(SpinEditTest, TabIntoTheFieldSelectsAllItsText) {
  auto& before = Make<TSpinEdit>("SpinEdit0");
  // `before` was created after `spin`, so the order has to be set for Tab to lead from it into the
  // field.
  window->setTabOrder(&before, spin);
  spin->SetText("30");
  spin->setFocus();
  // Leaves only the "3" selected, so that the full selection later can come only from the Tab.
  spin->setSelection(0, 1);
  Focus(before);
  QTest::keyClick(&before, Qt::Key_Tab);
  ASSERT_TRUE(spin->hasFocus());
  EXPECT_EQ(spin->selectedText(), "30");
  QTest::keyClick(spin, Qt::Key_4);
  EXPECT_EQ(spin->Text(), "4");
}

TEST_F(SpinEditTest, AClickIntoTheTextPartRaisesOnClick) {
  // Five pixels from the left is over the text, well clear of the arrows at the right end.
  QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(5, spin->height() / 2));
  EXPECT_EQ(clicks, 1);
  // Pressed inside, released outside: no click.
  QTest::mousePress(spin, Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseRelease(spin, Qt::LeftButton, {}, QPoint(-20, 5));
  // Pressed over the text, released over an arrow: no click either.
  QTest::mousePress(spin, Qt::LeftButton, {}, QPoint(5, 5));
  // The release goes to the field itself with a point over the arrow, as when the mouse is dragged
  // there with the button held.
  QTest::mouseRelease(spin, Qt::LeftButton, {}, spin->UpButton()->geometry().center());
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace tovrate::controls
