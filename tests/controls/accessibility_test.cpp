// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// What screen readers get from the controls beyond Qt's own view: a spin
// edit's text as well as its value, a track bar's value as what the
// position stands for, the combo box's inner field named, and notifications.
#include "controls/accessibility.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QPointer>
#include <vector>

#include "controls/combo_box.h"
#include "controls/spin_edit.h"
#include "controls/track_bar.h"
#include "input_fixture.h"

namespace tovrate::controls {
namespace {

using AccessibilityTest = InputTest;

QAccessibleInterface* Accessible(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

TEST_F(AccessibilityTest, SpinEditTextReadsBackAsShownAndFollowsCaretAndSelection) {
  auto& field = Make<TSpinEdit>("Field");
  QAccessibleInterface* spin = Accessible(&field);
  QAccessibleTextInterface* text = spin->textInterface();
  ASSERT_NE(text, nullptr);
  ASSERT_NE(spin->editableTextInterface(), nullptr);
  EXPECT_TRUE(spin->state().editable);

  // The text as typed, which the value does not tell: leading zeros, hex.
  for (const char* shown : {"007", "$1F", "-0"}) {
    SCOPED_TRACE(shown);
    field.SetText(shown);
    EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), shown);
    EXPECT_EQ(spin->text(QAccessible::Value).toStdString(), shown);
  }
  EXPECT_EQ(spin->valueInterface()->currentValue().toInt(), 0);

  field.SetText("1234");
  field.setCursorPosition(1);
  EXPECT_EQ(text->cursorPosition(), 1);
  text->setCursorPosition(3);
  EXPECT_EQ(field.cursorPosition(), 3);
  EXPECT_EQ(text->selectionCount(), 0);
  text->setSelection(0, 1, 3);
  int start = -1;
  int end = -1;
  text->selection(0, &start, &end);
  EXPECT_EQ(field.selectedText().toStdString(), "23");
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 3);
  text->removeSelection(0);
  EXPECT_EQ(text->selectionCount(), 0);
}

TEST_F(AccessibilityTest, SpinEditCharacterPlacesAreWhereTheFieldDrawsItsCaret) {
  auto& field = Make<TSpinEdit>("Field");
  field.setGeometry(10, 10, 120, 24);
  field.SetText("12345");
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  field.repaint();  // the field places its text line as it paints
  QAccessibleTextInterface* text = Accessible(&field)->textInterface();
  for (int offset = 0; offset < 5; ++offset) {
    SCOPED_TRACE(offset);
    const QRect place = text->characterRect(offset);
    ASSERT_FALSE(place.isEmpty());
    // The caret before the character, as the field itself places it (its
    // rectangle is padded equally on both sides).
    field.setCursorPosition(offset);
    const QRect caret = field.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint caret_top = field.mapToGlobal(QPoint(caret.center().x(), caret.top()));
    EXPECT_NEAR(place.left(), caret_top.x(), 1);
    EXPECT_NEAR(place.top(), caret_top.y(), 1);
    EXPECT_EQ(text->offsetAtPoint(place.topLeft() + QPoint(1, place.height() / 2)), offset);
  }
  EXPECT_TRUE(text->characterRect(5).isEmpty());
}

TEST_F(AccessibilityTest, SpinEditTakesTextFromScreenReadersAsAPaste) {
  auto& field = Make<TSpinEdit>("Field");
  int changes = 0;
  field.OnChange = [&] { ++changes; };
  QAccessibleEditableTextInterface* edit = Accessible(&field)->editableTextInterface();
  field.SetText("15");
  changes = 0;

  edit->insertText(1, "2");
  EXPECT_EQ(field.Text(), "125");
  edit->replaceText(0, 1, "9");
  EXPECT_EQ(field.Text(), "925");
  edit->deleteText(1, 3);
  EXPECT_EQ(field.Text(), "9");
  EXPECT_EQ(changes, 3);

  // With the editor disabled nothing is put in; deleting still works, as
  // the Delete key does.
  field.SetEditorEnabled(false);
  edit->insertText(0, "1");
  edit->replaceText(0, 1, "7");
  EXPECT_EQ(field.Text(), "9");
  edit->deleteText(0, 1);
  EXPECT_EQ(field.Text(), "");
}

TEST_F(AccessibilityTest, TrackBarValueIsWhatThePositionStandsFor) {
  auto& bar = Make<TTrackBar>("Bar");
  bar.SetMin(1);
  bar.SetMax(4);
  bar.SetPosition(2);
  QAccessibleInterface* slider = Accessible(&bar);
  QAccessibleValueInterface* value = slider->valueInterface();
  ASSERT_NE(value, nullptr);
  // Without a meaning, the position itself.
  EXPECT_EQ(value->currentValue().toInt(), 2);
  EXPECT_EQ(slider->text(QAccessible::Value).toStdString(), "2");

  const std::vector<int> numbers = {0, 56, 64, 96, 320};
  bar.SetPositionMeaning([&](int position) { return numbers[static_cast<std::size_t>(position)]; },
                         "кбит/с");
  EXPECT_EQ(value->currentValue().toInt(), 64);
  EXPECT_EQ(value->minimumValue().toInt(), 56);
  EXPECT_EQ(value->maximumValue().toInt(), 320);
  EXPECT_EQ(value->minimumStepSize().toInt(), 8);
  EXPECT_EQ(slider->text(QAccessible::Value).toStdString(), "64 кбит/с");

  const struct {
    int from;
    double asked;
    int position;
  } rows[] = {
      {2, 90, 3},    // the nearest number
      {2, 1000, 4},  // beyond the end: the end
      {2, 72, 3},    // one smallest step up moves one position
      {2, 60, 1},    // and one down
      {3, 96, 3},    // the current number stays
      {1, 10, 1},    // nothing below the first
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.asked);
    bar.SetPosition(row.from);
    value->setCurrentValue(row.asked);
    EXPECT_EQ(bar.Position(), row.position);
  }
}

TEST_F(AccessibilityTest, ComboBoxInnerFieldTakesTheBoxName) {
  auto& box = Make<TComboBox>("Box");
  box.SetAccessibleName("Желаемый размер в Мб");
  EXPECT_EQ(Accessible(box.lineEdit())->text(QAccessible::Name).toStdString(),
            "Желаемый размер в Мб");
}

TEST_F(AccessibilityTest, NotificationAppearsInItsOwnerAndReplacesTheOneBefore) {
  QWidget& owner = Make<QWidget>("Owner");
  std::vector<QPointer<QObject>> shown;
  SetAnnouncementWatcher([&](const QAccessibleEvent& event) {
    if (event.type() != QAccessible::ObjectShow) {
      return;
    }
    QAccessibleInterface* notification = event.accessibleInterface();
    ASSERT_NE(notification, nullptr);
    EXPECT_EQ(notification->role(), QAccessible::Notification);
    EXPECT_EQ(notification->parent(), Accessible(&owner));
    EXPECT_FALSE(notification->state().invisible);
    shown.emplace_back(event.object());
  });
  AnnounceNotification(owner, "Итог", "Первая строка.\nВторая строка.");
  ASSERT_EQ(shown.size(), 1U);
  QAccessibleInterface* first = Accessible(shown[0]);
  EXPECT_EQ(first->text(QAccessible::Name).toStdString(), "Итог");
  // The text is a label inside, as in a desktop notification.
  ASSERT_EQ(first->childCount(), 1);
  QAccessibleInterface* label = first->child(0);
  EXPECT_EQ(label->role(), QAccessible::StaticText);
  EXPECT_EQ(label->parent(), first);
  EXPECT_EQ(first->indexOfChild(label), 0);
  EXPECT_EQ(label->text(QAccessible::Name).toStdString(), "Первая строка.\nВторая строка.");
  // Screen readers see no extra child in the owner's tree.
  EXPECT_EQ(Accessible(&owner)->childCount(), 0);

  AnnounceNotification(owner, "Итог", "Другое.");
  SetAnnouncementWatcher({});
  ASSERT_EQ(shown.size(), 2U);
  EXPECT_TRUE(shown[0].isNull());
  EXPECT_EQ(Accessible(shown[1])->child(0)->text(QAccessible::Name).toStdString(), "Другое.");
}

}  // namespace
}  // namespace tovrate::controls
