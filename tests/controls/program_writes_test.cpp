// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// What a write by code raises, per kind: the edits, spin edits, track bars
// and check boxes raise their event when the state changes, the combo box
// and the radio button never, and a write of the current state raises
// nothing anywhere.
#include <gtest/gtest.h>

#include <functional>

#include "controls/check_box.h"
#include "controls/combo_box.h"
#include "controls/edit.h"
#include "controls/radio_button.h"
#include "controls/spin_edit.h"
#include "controls/track_bar.h"
#include "input_fixture.h"

namespace tovrate::controls {
namespace {

struct WriteCase {
  const char* name;
  // Makes the control in `parent`, binds `count` to its event and returns
  // the write; the write is run twice with the same state.
  std::function<std::function<void()>(QWidget& parent, int& count)> make;
  int events;  // raised by the first write; the second raises none
};

class ProgramWritesTest : public InputTest {};

TEST_F(ProgramWritesTest, RaiseTheChangeEventsOfTheirKind) {
  const WriteCase cases[] = {
      {"edit text",
       [](QWidget& parent, int& count) {
         auto* edit = new TEdit(&parent, "Edit1");
         edit->OnChange = [&count] { ++count; };
         return [edit] { edit->SetText("80"); };
       },
       1},
      {"spin edit text",
       [](QWidget& parent, int& count) {
         auto* spin = new TSpinEdit(&parent, "SpinEdit1");
         spin->OnChange = [&count] { ++count; };
         return [spin] { spin->SetText("1"); };
       },
       1},
      {"spin edit value",
       [](QWidget& parent, int& count) {
         auto* spin = new TSpinEdit(&parent, "SpinEdit4");
         spin->SetMinValue(1);
         spin->SetMaxValue(60);
         spin->OnChange = [&count] { ++count; };
         return [spin] { spin->SetValue(75); };
       },
       1},
      {"combo box text",
       [](QWidget& parent, int& count) {
         auto* combo = new TComboBox(&parent, "ComboBox1");
         combo->OnChange = [&count] { ++count; };
         return [combo] { combo->SetText("700"); };
       },
       0},
      {"combo box item",
       [](QWidget& parent, int& count) {
         auto* combo = new TComboBox(&parent, "ComboBox1");
         combo->SetItems({"650", "700"});
         combo->OnChange = [&count] { ++count; };
         return [combo] { combo->SetItemIndex(1); };
       },
       0},
      {"track bar position",
       [](QWidget& parent, int& count) {
         auto* bar = new TTrackBar(&parent, "TrackBar2");
         bar->OnChange = [&count] { ++count; };
         return [bar] { bar->SetPosition(6); };
       },
       1},
      {"check box state",
       [](QWidget& parent, int& count) {
         auto* box = new TCheckBox(&parent, "CheckBox1");
         box->OnClick = [&count] { ++count; };
         return [box] { box->SetChecked(true); };
       },
       1},
      {"radio button state",
       [](QWidget& parent, int& count) {
         auto* radio = new TRadioButton(&parent, "RadioButton2");
         radio->OnClick = [&count] { ++count; };
         return [radio] { radio->SetChecked(true); };
       },
       0},
  };
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.name);
    QWidget parent;
    int count = 0;
    const std::function<void()> write = c.make(parent, count);
    write();
    EXPECT_EQ(count, c.events);
    write();
    EXPECT_EQ(count, c.events);
  }
}

}  // namespace
}  // namespace tovrate::controls
