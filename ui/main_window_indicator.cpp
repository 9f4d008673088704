// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The Scroll Lock indicator: the on-screen lamp, the blink timer and the
// keyboard LED.
#include "calc/calc_texts.h"
#include "controls/color.h"
#include "controls/message_box.h"
#include "ui/calc_texts_shown.h"
#include "ui/main_window.h"
#include "ui/main_window_texts.h"

namespace tovrate::ui {

using controls::clLime;
using controls::clSilver;
using controls::MB_ICONINFORMATION;
using controls::MB_ICONWARNING;
using controls::ShowMessageBox;
using indicator::DarkLedReason;

namespace {

struct DarkLedNotice {
  std::string text;
  std::string title;
  unsigned icon;
};

DarkLedNotice Warning(std::string_view text) {
  return {WindowText(text), CalcText(kWarningTitle), MB_ICONWARNING};
}

// A machine without the LED is no fault; every other reason is a warning
// with its own advice.
DarkLedNotice NoticeFor(DarkLedReason why) {
  switch (why) {
    case DarkLedReason::kNoLed:
      break;
    case DarkLedReason::kNotWritable:
      return Warning(kLedNotWritableNotice);
    case DarkLedReason::kWaylandWithoutLogind:
      return Warning(kWaylandLedNotice);
    case DarkLedReason::kLogindRefused:
      return Warning(kLogindRefusedNotice);
  }
  return {WindowText(kNoKeyboardLedNotice), WindowText(kIndicatorNoticeTitle), MB_ICONINFORMATION};
}

}  // namespace

void TMainWindow::SetBlinkInterval() {
  // A text that is no integer counts as the field's lower limit, 1.
  blinkTimer->SetInterval(blinkIntervalField->Value() * 1000);
}

void TMainWindow::IndicatorSwitchClick() {
  indicatorLamp->SetBrushColor(indicatorSwitch->Checked() ? clLime : clSilver);
  if (indicatorSwitch->Checked()) {
    blinkSwitchedOn_ = true;
    TellWhenTheKeyboardLedStaysDark();
  }
}

void TMainWindow::TellWhenTheKeyboardLedStaysDark() {
  if (darkLedNoticeShown_) {
    return;
  }
  const std::optional<DarkLedReason> why = keyLed.WhyDark();
  if (!why) {
    return;
  }
  // Set first: ticks go on while the box is open.
  darkLedNoticeShown_ = true;
  const DarkLedNotice notice = NoticeFor(*why);
  ShowMessageBox(notice.text, notice.title, notice.icon);
}

void TMainWindow::BlinkTick() {
  if (!blinkSwitchedOn_) {
    return;
  }
  if (indicatorSwitch->Checked()) {
    // Both writes compare against the same view of the LED, so each tick
    // flips it once: lit for one interval, dark for the next.
    keyLed.SetScrollLock(true);
    indicatorLamp->SetBrushColor(clLime);
    keyLed.SetScrollLock(false);
    // A platform may refuse only once it is asked.
    TellWhenTheKeyboardLedStaysDark();
  } else {
    keyLed.SetScrollLock(false);
  }
}

void TMainWindow::BlinkIntervalChange() {
  SetBlinkInterval();
}

void TMainWindow::IndicatorHelpClick() {
  ShowMessageBox(WindowText(kIndicatorHelpText), WindowText(kIndicatorHelpTitle),
                 MB_ICONINFORMATION);
}

}  // namespace tovrate::ui
