// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The mouse wheel changes a combo box, a track bar or a spin edit only while
// it has the keyboard focus.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWheelEvent>
#include <functional>

#include "controls/combo_box.h"
#include "controls/spin_edit.h"
#include "controls/track_bar.h"
#include "input_fixture.h"

namespace tovrate::controls {
namespace {

// Turns the wheel one notch down over the middle of `widget`.
void TurnWheel(QWidget& widget) {
  const QPointF middle(widget.width() / 2.0, widget.height() / 2.0);
  QWheelEvent wheel(middle, widget.mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&widget, &wheel);
}

class WheelTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    other = &Make<QLineEdit>("Other");
    other->setGeometry(0, 200, 80, 22);
    auto& combo = Make<TComboBox>("ComboBox1");
    combo.SetBounds(10, 10, 80, 22);
    combo.SetItems({"650", "700", "800"});
    combo.SetItemIndex(1);
    auto& bar = Make<TTrackBar>("TrackBar2");
    bar.SetBounds(10, 50, 73, 29);
    bar.SetPosition(5);
    auto& field = Make<TSpinEdit>("SpinEdit1");
    field.SetBounds(10, 100, 41, 23);
    field.SetValue(5);
    rows = {
        {"combo box", &combo, [&combo] { return combo.Text(); }, true},
        {"track bar", &bar, [&bar] { return std::to_string(bar.Position()); }, true},
        // Its arrows and keys step it; the wheel does not.
        {"spin edit", &field, [&field] { return field.Text(); }, false},
    };
  }

  struct Row {
    const char* name;
    QWidget* control;
    std::function<std::string()> state;
    bool wheel_steps;  // the wheel changes it while it has the focus
  };
  std::vector<Row> rows;
  QLineEdit* other = nullptr;
};

TEST_F(WheelTest, WheelOverAnUnfocusedControlChangesNothing) {
  Focus(*other);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string before = row.state();
    TurnWheel(*row.control);
    EXPECT_EQ(row.state(), before);
    EXPECT_TRUE(other->hasFocus());
  }
}

TEST_F(WheelTest, WheelOverTheFocusedComboBoxOrTrackBarChangesIt) {
  for (const Row& row : rows) {
    if (!row.wheel_steps) {
      continue;
    }
    SCOPED_TRACE(row.name);
    Focus(*row.control);
    const std::string before = row.state();
    TurnWheel(*row.control);
    EXPECT_NE(row.state(), before);
  }
}

}  // namespace
}  // namespace tovrate::controls
