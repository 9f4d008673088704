// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The window's creation and close, and its commands: help, exit, restore
// size and the greetings.
#include "controls/application.h"
#include "controls/message_box.h"
#include "ui/main_window.h"
#include "ui/main_window_texts.h"

namespace tovrate::ui {

using controls::Application;
using controls::MB_ICONINFORMATION;
using controls::MB_TOPMOST;
using controls::ShowMessageBox;
using controls::TCloseAction;

void TMainWindow::FormCreate() {
  LoadSettingsStep();
  SetBlinkInterval();

  // The audio controls start in the bitrate mode, with no file measured.
  audioSizeField->setEnabled(false);
  browseButton->setEnabled(false);
  ShowNoAudioFile();

  reportBox->SetText(WindowText(kReportIntroduction));
}

void TMainWindow::FormClose(TCloseAction& /*action*/) {
  // The LED goes off first, whatever the store does next, unless the
  // indicator never ran and left it alone. A failed store ends the handler
  // with its error, and the close is abandoned.
  if (blinkSwitchedOn_) {
    keyLed.SetScrollLock(false);
  }
  StoreSettingsStep();
  // The program ends now: a LED taken from the system goes back to it.
  keyLed.Restore();
  // The action stays as proposed: the main window's close ends the program.
}

void TMainWindow::HelpClick() {
  ShowMessageBox(HelpText(), WindowText(kHelpTitle), MB_ICONINFORMATION | MB_TOPMOST);
}

void TMainWindow::ExitClick() {
  Application->Terminate();
}

void TMainWindow::RestoreClick() {
  // Fixed outer sizes: the designed client area plus the frame the program
  // was drawn with.
  SetOuterWidth(303);
  SetOuterHeight(436);
}

void TMainWindow::GreetingsSpotClick() {
  ShowMessageBox(GreetingsText(), WindowText(kGreetingsTitle), MB_ICONINFORMATION);
}

}  // namespace tovrate::ui
