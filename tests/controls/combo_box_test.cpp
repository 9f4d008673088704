// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The combo box: change events only for the user's edits and choices, the
// selected item kept by the box itself, typed characters through OnKeyPress.
#include "controls/combo_box.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLineEdit>

#include "input_fixture.h"

namespace tovrate::controls {
namespace {

// Checks an editable combo box whose text and selected index can differ: typed text leaves the
// index at -1 even when it equals an item. The fixture loads these seven items, selects the second
// and then records text and index at each change event. Writes by code must leave that record
// empty, while typing, choosing and pasting add to it. Typed characters go through OnKeyPress
// first, which can replace or drop them before the text changes. Tests that type select the old
// text or move the caret first, because the result depends on it.
const std::vector<std::string> kSizes = {"650", "700", "800", "870", "1300", "1400", "1600"};

class ComboBoxTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    combo = &Make<TComboBox>("ComboBox1");
    combo->SetBounds(10, 10, 80, 22);
    combo->SetItems(kSizes);
    // Selects "700", the text most tests start from. The handler is attached only afterwards.
    combo->SetItemIndex(1);
    combo->OnChange = [this] {
      // Joins both values into one entry, such as "800@2", so that one comparison checks that they
      // agree at the moment of the event.
      changes.push_back(combo->Text() + "@" + std::to_string(combo->ItemIndex()));
    };
  }

  TComboBox* combo = nullptr;
  std::vector<std::string> changes;  // text@index at each OnChange
};

TEST_F(ComboBoxTest, ProgramWritesRaiseNoChange) {
  combo->SetText("123");
  combo->SetItemIndex(3);
  EXPECT_EQ(combo->Text(), "870");
  // Replacing the list drops the selection but leaves the text, even though the new list has no
  // such item.
  combo->SetItems({"1", "2"});
  EXPECT_EQ(combo->Text(), "870");
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(combo->Items(), (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(changes.empty());
}

TEST_F(ComboBoxTest, SetItemIndexOutsideTheListSelectsNoneAndEmptiesTheText) {
  // Index 7 is one past the end, since the seven items run from 0 to 6.
  combo->SetItemIndex(7);
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(combo->Text(), "");
}

TEST_F(ComboBoxTest, TypingRaisesChangeAndLeavesNoItemSelected) {
  Focus(*combo);
  // The starting text is selected so that the first character replaces it. The box then holds "8"
  // and not "7008".
  combo->lineEdit()->selectAll();
  QTest::keyClicks(combo, "87");
  // Nothing is completed from the list ("870" would be).
  EXPECT_EQ(combo->Text(), "87");
  EXPECT_EQ(changes, (std::vector<std::string>{"8@-1", "87@-1"}));
  QTest::keyClick(combo, Qt::Key_Backspace);
  EXPECT_EQ(changes.back(), "8@-1");
}

TEST_F(ComboBoxTest, ChoosingAnItemCopiesItAndRaisesChange) {
  Focus(*combo);
  // Steps from index 1 to index 2 without opening the list.
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(changes, (std::vector<std::string>{"800@2"}));
  combo->showPopup();
  QAbstractItemView* list = combo->view();
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }));
  // Only moves the highlight. Return makes the choice, and the total of two changes shows that the
  // highlight alone raised none.
  list->setCurrentIndex(list->model()->index(5, 0));
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(changes.back(), "1400@5");
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ComboBoxTest, EnterAndLeavingTheBoxSelectNoMatchingItem) {
  auto& other = Make<TComboBox>("ComboBox2");
  Focus(*combo);
  combo->lineEdit()->selectAll();
  // The typed text equals the item at index 3. Neither Return nor the loss of focus may turn that
  // into a selection or add the text to the list, so the three changes are those of the three
  // characters.
  QTest::keyClicks(combo, "870");
  QTest::keyClick(combo, Qt::Key_Return);
  other.setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return other.hasFocus(); }));
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(combo->Items(), kSizes);
  EXPECT_EQ(changes.back(), "870@-1");
  EXPECT_EQ(changes.size(), 3u);
}

TEST_F(ComboBoxTest, KeyPressSeesEachCharacterBeforeTheText) {
  std::vector<std::string> seen;  // the character and the text it found
  // The key is passed by reference: setting it to 0 drops the character, and any other value is
  // typed in its place.
  combo->OnKeyPress = [&](char32_t& key) {
    seen.push_back(std::string(1, static_cast<char>(key)) + ":" + combo->Text());
    if (key == U'x') {
      key = 0;
    } else if (key == U'y') {
      key = U'5';
    }
  };
  Focus(*combo);
  // Puts the caret behind "700" so that the characters are appended.
  combo->lineEdit()->end(false);
  QTest::keyClicks(combo, "1xy");
  // The "1" is accepted and gives "7001". The "x" is dropped, so "y" finds the same text, and it
  // is entered as "5", which makes "70015".
  EXPECT_EQ(seen, (std::vector<std::string>{"1:700", "x:7001", "y:7001"}));
  EXPECT_EQ(combo->Text(), "70015");
  EXPECT_EQ(changes.back(), "70015@-1");
}

TEST_F(ComboBoxTest, KeyPressGetsTheCharacterOfTheKeyboardLayout) {
  std::u32string seen;
  combo->OnKeyPress = [&](char32_t& key) { seen += key; };
  Focus(*combo);
  combo->lineEdit()->selectAll();
  // The key code says nothing about the letter here, so the character has to come from the text of
  // the event.
  QTest::sendKeyEvent(QTest::Click, combo, Qt::Key_unknown, QString::fromUtf8("ж"), Qt::NoModifier);
  QTest::sendKeyEvent(QTest::Click, combo, Qt::Key_Exclam, QStringLiteral("!"), Qt::ShiftModifier);
  EXPECT_EQ(seen, U"ж!");
  EXPECT_EQ(combo->Text(), "ж!");
}

TEST_F(ComboBoxTest, AltTypesNoCharacterWhileAltGrDoes) {
  const struct {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    const char32_t* seen;  // what reaches OnKeyPress, and so the text
  } rows[] = {
      {"Alt+Q", Qt::Key_Q, Qt::AltModifier, "q", U""},
      {"Alt+Shift+Q", Qt::Key_Q, Qt::AltModifier | Qt::ShiftModifier, "Q", U""},
      {"Alt+digit", Qt::Key_5, Qt::AltModifier, "5", U""},
      {"AltGr as Ctrl+Alt", Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, "@", U"@"},
      {"AltGr as xcb reports it", Qt::Key_unknown, Qt::GroupSwitchModifier, QString::fromUtf8("€"),
       U"€"},
      {"plain letter", Qt::Key_Q, Qt::NoModifier, "q", U"q"},
  };
  Focus(*combo);
  // Each row starts with an empty text and its own list, so the text afterwards holds just what
  // that row typed. Emptying it by code does not go through OnKeyPress.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::u32string seen;
    combo->OnKeyPress = [&](char32_t& key) { seen += key; };
    combo->SetText("");
    QTest::sendKeyEvent(QTest::Click, combo, static_cast<Qt::Key>(row.key), row.text,
                        row.modifiers);
    EXPECT_EQ(seen, row.seen);
    EXPECT_EQ(QString::fromStdString(combo->Text()).toStdU32String(), row.seen);
  }
}

TEST_F(ComboBoxTest, RefusedClipboardShortcutsDoNothingAndPasteIsNotFiltered) {
  // Ctrl with C, X or V arrives as control character 3, 24 or 22. All are below 32 and are set to
  // 0, which must also stop the shortcut. Backspace is 8 and passes.
  combo->OnKeyPress = [](char32_t& key) {
    if (key < 32 && key != 8) {
      key = 0;
    }
  };
  SetClipboard("45");
  Focus(*combo);
  // With the text selected, a copy or cut that got through would change the clipboard, and a cut
  // or paste would change the text.
  combo->lineEdit()->selectAll();
  QTest::keyClick(combo, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(combo, Qt::Key_X, Qt::ControlModifier);
  QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(combo->Text(), "700");
  EXPECT_EQ(Clipboard(), "45");
  EXPECT_TRUE(changes.empty());
  // This paste does not pass through OnKeyPress, so the filter cannot stop it, and it replaces the
  // selected "700".
  QTest::keyClick(combo, Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(combo->Text(), "45");
  EXPECT_EQ(changes, (std::vector<std::string>{"45@-1"}));
  // The field keeps a context menu to paste from.
  EXPECT_EQ(combo->lineEdit()->contextMenuPolicy(), Qt::DefaultContextMenu);
}

TEST_F(ComboBoxTest, TheListShowsEightRowsAtMostAtTheSetHeight) {
  EXPECT_EQ(combo->maxVisibleItems(), 8);
  combo->SetItemHeight(14);
  EXPECT_EQ(combo->ItemHeight(), 14);
  // Asks the list itself for the row height, so storing the number without applying it would fail.
  EXPECT_EQ(combo->view()->sizeHintForRow(0), 14);
}

}  // namespace
}  // namespace tovrate::controls
