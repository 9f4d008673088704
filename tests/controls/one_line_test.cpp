// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The single-line fields hold no line end: a paste keeps what comes before
// the first one, in every kind of field, and the change event never sees
// more than one line.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "controls/combo_box.h"
#include "controls/edit.h"
#include "controls/spin_edit.h"
#include "input_fixture.h"

namespace tovrate::controls {
namespace {

class OneLineTest : public InputTest {
 protected:
  // Each kind of field, as its editor, with its change event logged into
  // `changes`.
  std::vector<QLineEdit*> Fields() {
    auto& edit = Make<TEdit>("Edit1");
    auto& combo = Make<TComboBox>("ComboBox1");
    auto& spin = Make<TSpinEdit>("SpinEdit1");
    edit.OnChange = [this, &edit] { changes.push_back(edit.Text()); };
    combo.OnChange = [this, &combo] { changes.push_back(combo.Text()); };
    spin.OnChange = [this, &spin] { changes.push_back(spin.Text()); };
    return {&edit, combo.lineEdit(), &spin};
  }

  std::vector<std::string> changes;
};

TEST_F(OneLineTest, APasteKeepsTheTextUpToTheFirstLineEnd) {
  const struct {
    const char* clipboard;
    const char* pasted;  // what reaches the field
  } cases[] = {
      {"800\n[Other]\nKeep=injected\n[Form]\nHour=77", "800"},
      {"1400\n", "1400"},
      {"1400\r", "1400"},
      {"1400\r\n", "1400"},
      {"12\r34", "12"},
      {"12\r\n34", "12"},
      {"\n5", ""},
      {"\r\n5", ""},
      {"5", "5"},
  };
  for (QLineEdit* field : Fields()) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << field->objectName().toStdString() << " pasted "
                                      << testing::PrintToString(std::string(c.clipboard)));
      field->setText(QStringLiteral("ab"));
      field->setCursorPosition(1);
      changes.clear();
      SetClipboard(QString::fromUtf8(c.clipboard));
      field->paste();  // what Shift+Insert and the context menu do
      const std::string expected = std::string("a") + c.pasted + "b";
      EXPECT_EQ(field->text().toStdString(), expected);
      EXPECT_EQ(field->cursorPosition(), 1 + static_cast<int>(std::string(c.pasted).size()));
      for (const std::string& text : changes) {
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << "the change event saw it";
      }
    }
  }
}

TEST_F(OneLineTest, ShiftInsertOverASelectionAndATextSetWithALineEnd) {
  for (QLineEdit* field : Fields()) {
    SCOPED_TRACE(field->objectName().toStdString());
    Focus(*field);
    field->setText(QStringLiteral("1234"));
    field->setSelection(1, 2);  // "23"
    SetClipboard(QStringLiteral("9\r\n8"));
    QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(field->text(), QStringLiteral("194"));
    field->setText(QStringLiteral("700\n[Other]"));
    EXPECT_EQ(field->text(), QStringLiteral("700"));
  }
}

}  // namespace
}  // namespace tovrate::controls
