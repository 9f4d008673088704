// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Radio buttons and check boxes: which changes raise the click event, the
// radio group's exclusivity and tab stop, the check box's word wrap.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "controls/check_box.h"
#include "controls/radio_button.h"
#include "input_fixture.h"

namespace tovrate::controls {
namespace {

// Checks when radio buttons and check boxes raise their click event, and how selection, focus and
// captions follow from it. The radio fixture puts two buttons in a group widget between two line
// edits, so that tests can tab through the group from one side to the other. The check box fixture
// stores the state found at each click. Handlers append to lists, and tests compare the whole
// list, which shows the order of the events as well as their number.
class RadioButtonTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    before = &Make<QLineEdit>("before");
    group = &Make<QWidget>("group");
    group->setGeometry(0, 40, 200, 80);
    // Both buttons have the group as parent, because Qt makes radio buttons exclusive among
    // siblings.
    first = &Make<TRadioButton>("RadioButton1", group);
    first->SetBounds(8, 16, 137, 17);
    first->SetCaption("Битрейт аудио (кбит/с):");
    second = &Make<TRadioButton>("RadioButton2", group);
    second->SetBounds(8, 48, 129, 17);
    second->SetCaption("Размер аудио (Мб):");
    after = &Make<QLineEdit>("after");
    after->move(0, 150);
    // Selected before the handlers are attached, so the list of clicks is sure to start empty.
    first->SetChecked(true);
    first->OnClick = [this] { clicks.push_back("1"); };
    second->OnClick = [this] { clicks.push_back("2"); };
  }

  // The widgets that Tab visits from `before` until it comes to `after`.
  std::vector<QString> TabStops() {
    std::vector<QString> stops;
    Focus(*before);
    // The limit of five steps ends the walk even if the focus never reaches the last edit. That
    // edit is itself the final entry when it is reached.
    for (int i = 0; i < 5 && !after->hasFocus(); ++i) {
      // Each Tab goes to whatever holds the focus now, since the previous one moved it.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      stops.push_back(QApplication::focusWidget()->objectName());
    }
    return stops;
  }

  QLineEdit* before = nullptr;
  QWidget* group = nullptr;
  TRadioButton* first = nullptr;
  TRadioButton* second = nullptr;
  QLineEdit* after = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(RadioButtonTest, ClickRaisedOnlyWhenTheUserSelectsTheButton) {
  QTest::mouseClick(first, Qt::LeftButton);  // already selected
  EXPECT_TRUE(clicks.empty());
  QTest::mouseClick(second, Qt::LeftButton);
  EXPECT_TRUE(second->Checked());
  EXPECT_FALSE(first->Checked());
  EXPECT_EQ(clicks, (std::vector<std::string>{"2"}));
  // Selecting by code clears the other button as a user's choice does, but the list still has one
  // entry.
  first->SetChecked(true);  // by code
  EXPECT_FALSE(second->Checked());
  EXPECT_EQ(clicks.size(), 1u);
  Focus(*first);
  // Moves the selection from the first button to the second and counts as a user's choice, which
  // gives the second "2" in the list. The Space after it changes nothing and adds nothing.
  QTest::keyClick(first, Qt::Key_Down);  // the arrow keys select within the group
  EXPECT_TRUE(second->Checked());
  QTest::keyClick(second, Qt::Key_Space);  // selected already
  EXPECT_EQ(clicks, (std::vector<std::string>{"2", "2"}));
}

TEST_F(RadioButtonTest, ClearingTheSelectedButtonLeavesNoneSelected) {
  first->SetChecked(false);
  EXPECT_FALSE(first->Checked());
  EXPECT_FALSE(second->Checked());
  // Starting from no selection, both clicks select something new, so both are raised, and the
  // group is exclusive again after the second.
  QTest::mouseClick(second, Qt::LeftButton);
  QTest::mouseClick(first, Qt::LeftButton);
  EXPECT_FALSE(second->Checked());
  EXPECT_EQ(clicks, (std::vector<std::string>{"2", "1"}));
}

TEST_F(RadioButtonTest, OnlyTheSelectedButtonIsATabStop) {
  EXPECT_EQ(TabStops(), (std::vector<QString>{"RadioButton1", "after"}));
  second->SetChecked(true);
  EXPECT_EQ(TabStops(), (std::vector<QString>{"RadioButton2", "after"}));
  // Focusing the unselected button does not make it a tab stop.
  first->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(TabStops(), (std::vector<QString>{"RadioButton2", "after"}));
  // With nothing selected, Tab passes over the whole group and goes straight to the edit behind
  // it.
  second->SetChecked(false);
  EXPECT_EQ(TabStops(), (std::vector<QString>{"after"}));
}

class CheckBoxTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    box = &Make<TCheckBox>("CheckBox2");
    box->SetBounds(16, 20, 121, 17);
    // Asks the box for its state instead of assuming it, so the tests see that the change comes
    // before the event.
    box->OnClick = [this] { states.push_back(box->Checked()); };
  }

  TCheckBox* box = nullptr;
  std::vector<bool> states;  // the state each OnClick found
};

TEST_F(CheckBoxTest, ClickRaisedForUserClicksAndForChangesByCode) {
  // Aims at the left end of the box at half its height, which is y 8 for a height of 17.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
  Focus(*box);
  QTest::keyClick(box, Qt::Key_Space);
  box->SetChecked(true);
  box->SetChecked(true);  // no change
  box->SetChecked(false);
  // The mouse gives true, Space false and the first write true. The repeated write adds nothing,
  // and the last one gives false.
  EXPECT_EQ(states, (std::vector<bool>{true, false, true, false}));
}

TEST_F(CheckBoxTest, WordWrapBreaksTheCaptionAtTheWidth) {
  const std::string caption = "Помнить настройки";
  box->SetFont(ArialFont());
  box->SetCaption(caption);
  box->SetBounds(16, 20, 70, 34);
  EXPECT_EQ(box->text().toStdString(), caption);
  // Switching the wrap on breaks a caption that was set earlier. At 70 pixels the two words do not
  // fit side by side, so a line break takes the place of the space in the displayed text, while
  // Caption keeps returning the original.
  box->SetWordWrap(true);
  EXPECT_EQ(box->text(), QString::fromUtf8("Помнить\nнастройки"));
  EXPECT_EQ(box->Caption(), caption);
  // Wrapping is still on, but 300 pixels hold both words, so the break must be worked out again
  // from the stored caption and disappear.
  box->SetBounds(16, 20, 300, 17);
  EXPECT_EQ(box->text().toStdString(), caption);
}

}  // namespace
}  // namespace tovrate::controls
