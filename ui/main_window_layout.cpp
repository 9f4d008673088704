// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "ui/main_window_layout.h"

#include <algorithm>
#include <array>
#include <type_traits>

#include "ui/control_factory.h"
#include "ui/main_window.h"
#include "ui/main_window_texts.h"

namespace tovrate::ui {

namespace {

using enum FontId;

// Makes the control of a row as the kind of `member`, and sets `member`.
template <auto member>
QWidget* Bind(TMainWindow& window, const ControlLayout& row, QWidget* parent) {
  using Control = std::remove_pointer_t<std::remove_reference_t<decltype(window.*member)>>;
  // The class to make comes from the member's declared type: decltype of window.*member is a
  // reference to a pointer, and the two traits strip both, so a member declared TSpinEdit* gives
  // TSpinEdit. A row therefore cannot make one kind of control and store it as another.
  Control* control = MakeControl<Control>(row, parent);
  // The member is set only once MakeControl has returned, so nothing that runs inside it can reach
  // the new control through the window yet.
  window.*member = control;
  return control;
}

// Makes a component as the kind of `member`, and sets `member`.
template <auto member>
QObject* BindOwned(TMainWindow& window, std::string_view name) {
  using Component = std::remove_pointer_t<std::remove_reference_t<decltype(window.*member)>>;
  // The view carries no promise of a terminating zero, so its length goes along with the pointer.
  // A row's interval does not arrive here, because BindComponent passes the name alone; whoever
  // walks the table has to apply it.
  auto* component = new Component(&window, QString::fromUtf8(name.data(), name.size()));
  window.*member = component;
  return component;
}

// Order matters beyond parents and children. Button5, CheckBox1 and SpinEdit4 lie within
// GroupBox4's rectangle but belong to the window, so they must follow GroupBox4 or it would cover
// them. Places count from the parent's corner: SpinEdit1 at 120, 16 in GroupBox1 at 8, 72 lands at
// 128, 88 in the client area. Tab orders start again at 0 in each parent; the window's own
// children use 0 to 12, the report box first. Label10 and Button6 start at 304 and 352, beyond the
// designed width of 295, so only a wider window shows them.
constexpr std::array kLayout = {
    // name, member, parent, left, top, width, height, tab order, caption, hint, font[, item
    // index, item height]
    ControlLayout{"Image1", Bind<&TMainWindow::banner>, "", 0, 0, 295, 64, -1, "", "", kWindow},
    ControlLayout{"Label3", Bind<&TMainWindow::greetingsSpot>, "", 240, 40, 12, 13, -1, "    ", "",
                  kWindow},
    ControlLayout{"Bevel1", Bind<&TMainWindow::bannerEdge>, "", 0, 64, 297, 9, -1, "", "", kWindow},

    ControlLayout{"GroupBox1", Bind<&TMainWindow::videoGroup>, "", 8, 72, 281, 49, 1,
                  kVideoGroupCaption, "", kWindow},
    ControlLayout{"Label2", Bind<&TMainWindow::lengthLabel>, "GroupBox1", 8, 18, 94, 14, -1,
                  kLengthLabelCaption, "", kArial},
    ControlLayout{"SpinEdit1", Bind<&TMainWindow::hoursField>, "GroupBox1", 120, 16, 41, 23, 0, "",
                  "", kArial},
    ControlLayout{"Label4", Bind<&TMainWindow::minutesColon>, "GroupBox1", 164, 16, 4, 16, -1, ":",
                  "", kArialBold13},
    ControlLayout{"SpinEdit2", Bind<&TMainWindow::minutesField>, "GroupBox1", 172, 16, 41, 23, 1,
                  "", "", kArial},
    ControlLayout{"Label5", Bind<&TMainWindow::secondsColon>, "GroupBox1", 216, 16, 4, 16, -1, ":",
                  "", kArialBold13},
    ControlLayout{"SpinEdit3", Bind<&TMainWindow::secondsField>, "GroupBox1", 224, 16, 41, 23, 2,
                  "", "", kArial},

    ControlLayout{"GroupBox2", Bind<&TMainWindow::audioGroup>, "", 8, 128, 281, 81, 2,
                  kAudioGroupCaption, "", kWindow},
    ControlLayout{"RadioButton1", Bind<&TMainWindow::bitrateModeButton>, "GroupBox2", 8, 16, 137,
                  17, 0, kBitrateModeButtonCaption, kBitrateModeButtonHint, kArial},
    ControlLayout{"TrackBar2", Bind<&TMainWindow::audioBitrateScale>, "GroupBox2", 152, 12, 73, 29,
                  1, "", kAudioBitrateScaleHint, kWindow},
    ControlLayout{"Edit5", Bind<&TMainWindow::audioBitrateField>, "GroupBox2", 232, 16, 33, 22, 2,
                  "", kAudioBitrateFieldHint, kArial},
    ControlLayout{"RadioButton2", Bind<&TMainWindow::audioSizeModeButton>, "GroupBox2", 8, 48, 129,
                  17, 3, kAudioSizeModeButtonCaption, kAudioSizeModeButtonHint, kArial},
    ControlLayout{"Button4", Bind<&TMainWindow::browseButton>, "GroupBox2", 160, 48, 33, 22, 4,
                  "...", kBrowseButtonHint, kArial},
    ControlLayout{"Edit1", Bind<&TMainWindow::audioSizeField>, "GroupBox2", 200, 48, 65, 22, 5, "",
                  kAudioSizeFieldHint, kArial},

    ControlLayout{"GroupBox3", Bind<&TMainWindow::targetSizeGroup>, "", 8, 216, 161, 65, 3,
                  kTargetSizeGroupCaption, "", kWindow},
    ControlLayout{"Label1", Bind<&TMainWindow::targetSizeLabel>, "GroupBox3", 8, 18, 67, 14, -1,
                  kTargetSizeLabelCaption, "", kArial},
    ControlLayout{"ComboBox1", Bind<&TMainWindow::targetSizeBox>, "GroupBox3", 80, 16, 57, 22, 0,
                  "", kTargetSizeBoxHint, kArial, 1, 14},
    ControlLayout{"Label9", Bind<&TMainWindow::discTitleLabel>, "GroupBox3", 8, 40, 48, 14, -1,
                  kDiscTitleLabelCaption, "", kArial},
    ControlLayout{"Label6", Bind<&TMainWindow::discLabel>, "GroupBox3", 74, 42, 79, 17, -1,
                  kDiscLabelCaption, "", kArial},

    ControlLayout{"GroupBox4", Bind<&TMainWindow::indicatorGroup>, "", 176, 216, 113, 89, 4,
                  kIndicatorGroupCaption, "", kWindow},
    ControlLayout{"Shape1", Bind<&TMainWindow::indicatorLamp>, "GroupBox4", 60, 20, 21, 8, -1, "",
                  kIndicatorLampHint, kWindow},
    ControlLayout{"Label7", Bind<&TMainWindow::indicatorOnLabel>, "GroupBox4", 86, 33, 21, 14, -1,
                  kIndicatorOnLabelCaption, "", kArial},
    ControlLayout{"Label8", Bind<&TMainWindow::blinkIntervalLabel>, "GroupBox4", 8, 40, 49, 41, -1,
                  kBlinkIntervalLabelCaption, "", kArial},
    ControlLayout{"Button5", Bind<&TMainWindow::indicatorHelpButton>, "", 192, 232, 33, 17, 5, "?",
                  "", kWindow},
    ControlLayout{"CheckBox1", Bind<&TMainWindow::indicatorSwitch>, "", 266, 232, 15, 17, 6, "",
                  kIndicatorSwitchHint, kIndicator},
    ControlLayout{"SpinEdit4", Bind<&TMainWindow::blinkIntervalField>, "", 246, 272, 36, 22, 8, "1",
                  "", kWindow},
    ControlLayout{"CheckBox2", Bind<&TMainWindow::rememberBox>, "", 16, 288, 121, 17, 9,
                  kRememberBoxCaption, "", kArial},

    ControlLayout{"RichEdit1", Bind<&TMainWindow::reportBox>, "", 8, 312, 217, 89, 0, "", "",
                  kReport},
    ControlLayout{"Button1", Bind<&TMainWindow::startButton>, "", 232, 312, 57, 25, 10,
                  kStartButtonCaption, "", kArialBold13},
    ControlLayout{"Button2", Bind<&TMainWindow::helpButton>, "", 232, 344, 57, 25, 11,
                  kHelpButtonCaption, "", kWindow},
    ControlLayout{"Button3", Bind<&TMainWindow::exitButton>, "", 232, 376, 57, 25, 12,
                  kExitButtonCaption, "", kWindow},

    ControlLayout{"Label10", Bind<&TMainWindow::restoreNote>, "", 304, 48, 233, 153, -1,
                  kRestoreNoteCaption, "", kNote},
    ControlLayout{"Button6", Bind<&TMainWindow::restoreButton>, "", 352, 8, 105, 25, 7,
                  kRestoreButtonCaption, "", kWindow},
};

// Timer1's 2000 holds only until FormCreate calls SetBlinkInterval, which replaces it with the
// interval field's value times 1000: a field at 1 gives 1000 ms. FormCreate uses blinkTimer
// directly, so these rows must be bound before it runs. The dialog keeps the default interval of
// 0, which means nothing for it.
constexpr std::array kComponents = {
    ComponentLayout{"OpenDialog1", BindOwned<&TMainWindow::audioFileDialog>},
    ComponentLayout{"Timer1", BindOwned<&TMainWindow::blinkTimer>, 2000},
    ComponentLayout{"Timer2", BindOwned<&TMainWindow::labelRefreshTimer>, 100},
};

}  // namespace

// The span views the constant table itself, so it and pointers to its rows stay valid for the
// whole run. The restore note's row is included; a caller that builds the window has to pass over
// it with MadeOnDemand.
std::span<const ControlLayout> MainWindowLayout() {
  return kLayout;
}

std::span<const ComponentLayout> MainWindowComponents() {
  return kComponents;
}

// Each member gives its own instance of Bind, so the function's address identifies the row, and
// renaming Label10 would not disturb the test. Bind is local to this source, which is why callers
// ask here instead of comparing for themselves.
bool MadeOnDemand(const ControlLayout& row) {
  return row.bind == &Bind<&TMainWindow::restoreNote>;
}

const ControlLayout& RestoreNoteLayout() {
  // The result is dereferenced without a comparison with end(), so kLayout must keep a row bound
  // to restoreNote.
  return *std::find_if(kLayout.begin(), kLayout.end(), MadeOnDemand);
}

// The match is exact and case-sensitive, and the first row wins, so names must stay unique for
// each row to be found.
const ControlLayout* FindControlLayout(std::string_view name) {
  // The loop variable has to be a reference: the address returned below must be that of the
  // table's row, not of a copy that ends with the loop.
  for (const ControlLayout& control : kLayout) {
    if (control.name == name) {
      return &control;
    }
  }
  // An empty name ends here too, since no row has one; so do the window's own name and those in
  // kComponents, which is not searched.
  return nullptr;
}

}  // namespace tovrate::ui
