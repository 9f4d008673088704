// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "ui/main_window.h"

#include <algorithm>
#include <vector>

#include "base/calc_inputs.h"
#include "calc/audio_source.h"
#include "calc/target_size.h"
#include "controls/file_drops.h"
#include "ui/artwork.h"
#include "ui/main_window_layout.h"
#include "ui/main_window_texts.h"

namespace tovrate::ui {

TMainWindow* MainWindow = nullptr;

using controls::TLabel;
using controls::TSpinEdit;

// ApplyProperties passes this position to the scale unchecked, so a start bitrate without one has
// to fail the build.
static_assert(BitrateScalePosition(kStartInputs.audio_bitrate_text) != 0,
              "the start bitrate is one the scale shows");

TMainWindow::TMainWindow() : TMainWindow(Seams{}) {}

// The order of the steps matters. BuildControls makes the controls that the later steps reach.
// ApplyProperties sets the start values before BindEvents attaches the handlers, so that filling
// the fields does not run them.
TMainWindow::TMainWindow(Seams seams)
    : TForm(QString::fromUtf8(kMainWindowName.data(), kMainWindowName.size())),
      keyLed(seams.make_key_led()),
      bind_settings_file_(std::move(seams.bind_settings_file)) {
  SetCaption(std::string(kApplicationTitle));
  SetFont(controls::WindowFont());
  SetClientWidth(kDesignedClientWidth);
  SetClientHeight(kDesignedClientHeight);
  SetLeft(0);
  SetTop(0);
  setWindowIcon(WindowIcon());
  BuildControls();
  ApplyProperties();
  ApplyAccessibleNames();
  ApplyTabOrder();
  BindEvents();
  // Comes after every position and size has been set in designed pixels, so that all of them are
  // scaled together.
  ScaleToTextHeight(kDesignedTextHeight);
  keyLed.Loaded();
}

TMainWindow::~TMainWindow() {
  keyLed.Abandon();
}

// Each row's bind function makes the control, and controls_ keeps it under its layout name for its
// children and for ApplyTabOrder to find.
void TMainWindow::BuildControls() {
  for (const ControlLayout& row : MainWindowLayout()) {
    // A row skipped here gets no entry in controls_, so it needs a tab order of -1: ApplyTabOrder
    // would otherwise find a null widget for it.
    if (MadeOnDemand(row)) {
      continue;
    }
    QWidget* parent = this;
    if (!row.parent.empty()) {
      // Relies on the layout listing parents before their children; a parent not made yet would
      // come back as null.
      parent = controls_.value(QString::fromUtf8(row.parent.data(), row.parent.size()));
    }
    controls_.insert(QString::fromUtf8(row.name.data(), row.name.size()),
                     row.bind(*this, row, parent));
  }
  for (const ComponentLayout& component : MainWindowComponents()) {
    QObject* made = component.bind(*this, component.name);
    // Only timers take an interval; the cast gives null for the other components.
    if (auto* timer = qobject_cast<controls::TTimer*>(made)) {
      timer->SetInterval(component.interval);
    }
  }
}

void TMainWindow::Maximized() {
  ShowRestoreNote();
}

void TMainWindow::ShowRestoreNote() {
  // The window can be maximised repeatedly; the note is made the first time and kept.
  if (restoreNote != nullptr) {
    return;
  }
  // Only a maximised window shows it, so a normal start never pays for
  // wrapping its long text.
  const ControlLayout& row = RestoreNoteLayout();
  // Binding the row also sets restoreNote, which the lines below use.
  row.bind(*this, row, this);
  restoreNote->SetAutoSize(false);
  restoreNote->SetWordWrap(true);
  // The constructor's scaling ran before this label existed, so it gets its designed bounds first
  // and is then placed as its scaled siblings are. Automatic sizing is off by now, so the text
  // cannot change those bounds.
  ResetToDesignedBounds(*restoreNote);
  PlaceLikeScaledChildren(*restoreNote);
  // Qt does not show a child by itself when it is added to a window already visible.
  restoreNote->show();
}

// The label must bear a layout row's name as its object name, as that is how the row is found. The
// bounds are unscaled, so a call has to come before ScaleToTextHeight or be followed by
// PlaceLikeScaledChildren.
void TMainWindow::ResetToDesignedBounds(TLabel& label) {
  const ControlLayout* row = FindControlLayout(label.objectName().toStdString());
  label.SetBounds(row->left, row->top, row->width, row->height);
}

void TMainWindow::ApplyProperties() {
  banner->SetAutoSize(true);
  banner->SetPicture(BannerPicture(devicePixelRatio()));

  // The hot spot keeps its designed 12 x 13 px whatever the font makes of
  // its four blanks.
  greetingsSpot->SetAutoSize(false);
  greetingsSpot->SetTransparent(true);
  targetSizeLabel->SetTransparent(true);
  lengthLabel->SetTransparent(true);
  discLabel->SetTransparent(true);
  discLabel->SetAutoSize(false);
  discLabel->SetWordWrap(true);
  blinkIntervalLabel->SetAutoSize(false);
  blinkIntervalLabel->SetWordWrap(true);
  blinkIntervalLabel->SetAlignment(controls::TAlignment::taCenter);
  // Labels sized themselves to their text when they were made; those
  // without automatic sizing get their designed bounds back.
  for (TLabel* label : {greetingsSpot, discLabel, blinkIntervalLabel}) {
    ResetToDesignedBounds(*label);
  }

  // The duration fields have no limits: their own wrap rule keeps them in
  // range.
  for (TSpinEdit* field : {hoursField, minutesField, secondsField}) {
    field->SetMinValue(0);
    field->SetMaxValue(0);
  }
  hoursField->SetValue(kStartInputs.hours);
  minutesField->SetValue(kStartInputs.minutes);
  secondsField->SetValue(kStartInputs.seconds);
  blinkIntervalField->SetMinValue(1);
  blinkIntervalField->SetMaxValue(60);
  blinkIntervalField->SetEditorEnabled(false);
  // Two characters are enough for the largest value, 60.
  blinkIntervalField->SetMaxLength(2);

  bitrateModeButton->SetChecked(true);
  audioBitrateScale->SetMin(kBitrateScaleMin);
  audioBitrateScale->SetMax(kBitrateScaleMax);
  // The range is set first, so that the position falls within it. Scale and field both start from
  // the same bitrate text and so agree.
  audioBitrateScale->SetPosition(BitrateScalePosition(kStartInputs.audio_bitrate_text));
  audioBitrateScale->SetLineSize(1);
  audioBitrateScale->SetPageSize(2);
  audioBitrateField->SetText(std::string(kStartInputs.audio_bitrate_text));
  audioBitrateField->SetReadOnly(true);
  audioBitrateField->SetTabStop(false);
  audioSizeField->SetReadOnly(true);

  std::vector<std::string> items;
  for (const TargetSizePreset& preset : kTargetSizePresets) {
    items.emplace_back(preset.text);
  }
  // Items, then index, then text: the index refers to the items, and the start text set last is
  // what the box is left with.
  targetSizeBox->SetItems(items);
  targetSizeBox->SetItemIndex(
      FindControlLayout(targetSizeBox->objectName().toStdString())->item_index);
  targetSizeBox->SetText(std::string(kStartInputs.target_size_text));

  indicatorLamp->SetBrushColor(controls::clSilver);
  rememberBox->SetWordWrap(true);
  reportBox->SetColor(controls::clCream);

  audioFileDialog->SetFilter(WindowText(kAudioFileFilter));
  audioFileDialog->SetFilterIndex(1);
}

void TMainWindow::ApplyTabOrder() {
  // A control's place is its own tab order number, inside its group box's.
  struct Stop {
    // `outer` is the place in the window, that of the group box for a control inside one; `inner`
    // is the place in the box, or -1 for a control directly in the window.
    int outer, inner;
    QWidget* widget;
  };
  std::vector<Stop> stops;
  for (const ControlLayout& row : MainWindowLayout()) {
    if (row.tab_order < 0) {
      continue;
    }
    QWidget* widget = controls_.value(QString::fromUtf8(row.name.data(), row.name.size()));
    // A group box's place orders its children; the box itself takes no stop.
    if (dynamic_cast<controls::TGroupBox*>(widget) != nullptr) {
      continue;
    }
    const ControlLayout* parent = row.parent.empty() ? nullptr : FindControlLayout(row.parent);
    // A control numbered 1 in a box numbered 3 becomes {3, 1}, ahead of a window control numbered
    // 4, {4, -1}. Only the direct parent is looked at, so this orders one level of boxes.
    stops.push_back(parent == nullptr ? Stop{row.tab_order, -1, widget}
                                      : Stop{parent->tab_order, row.tab_order, widget});
  }
  std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
    return a.outer != b.outer ? a.outer < b.outer : a.inner < b.inner;
  });
  // setTabOrder puts its second widget right after its first, so the pairs are linked from front
  // to back. Starting at 1 leaves an empty or single-entry list alone.
  for (std::size_t i = 1; i < stops.size(); ++i) {
    QWidget::setTabOrder(stops[i - 1].widget, stops[i].widget);
  }
}

void TMainWindow::BindEvents() {
  OnCreate = [this] { FormCreate(); };
  // The action is passed by reference, as the keys are in the OnKeyPress handlers below, so that
  // the handler can change it for the caller.
  OnClose = [this](controls::TCloseAction& action) { FormClose(action); };
  startButton->OnClick = [this] { StartClick(); };
  helpButton->OnClick = [this] { HelpClick(); };
  exitButton->OnClick = [this] { ExitClick(); };
  restoreButton->OnClick = [this] { RestoreClick(); };
  greetingsSpot->OnClick = [this] { GreetingsSpotClick(); };

  hoursField->OnChange = [this] { HoursChange(); };
  minutesField->OnChange = [this] { MinutesChange(); };
  secondsField->OnChange = [this] { SecondsChange(); };
  hoursField->OnClick = [this] { HoursClick(); };
  minutesField->OnClick = [this] { MinutesClick(); };
  secondsField->OnClick = [this] { SecondsClick(); };
  hoursField->OnKeyPress = [this](char32_t& key) { HoursKeyPress(key); };
  minutesField->OnKeyPress = [this](char32_t& key) { MinutesKeyPress(key); };
  secondsField->OnKeyPress = [this](char32_t& key) { SecondsKeyPress(key); };

  targetSizeBox->OnChange = [this] { TargetSizeChange(); };
  targetSizeBox->OnKeyPress = [this](char32_t& key) { TargetSizeKeyPress(key); };
  labelRefreshTimer->OnTimer = [this] { LabelRefreshTick(); };

  audioBitrateScale->OnChange = [this] { AudioBitrateScaleChange(); };
  bitrateModeButton->OnClick = [this] { BitrateModeClick(); };
  audioSizeModeButton->OnClick = [this] { AudioSizeModeClick(); };
  browseButton->OnClick = [this] { BrowseClick(); };

  rememberBox->OnClick = [this] { RememberClick(); };

  indicatorSwitch->OnClick = [this] { IndicatorSwitchClick(); };
  indicatorHelpButton->OnClick = [this] { IndicatorHelpClick(); };
  blinkTimer->OnTimer = [this] { BlinkTick(); };
  blinkIntervalField->OnChange = [this] { BlinkIntervalChange(); };

  // Drops are accepted for the window as a whole; `onto` tells FileDropped which widget the file
  // landed on.
  controls::AcceptFileDrops(
      *this, [this](const std::string& path, QWidget& onto) { FileDropped(path, onto); });
}

}  // namespace tovrate::ui
