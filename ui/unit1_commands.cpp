// The window's creation and close, and its commands: start, help, exit,
// restore size and the greetings.
#include "calc/audio_source.h"
#include "calc/calculate_bitrate.h"
#include "controls/application.h"
#include "controls/message_box.h"
#include "ui/form1_texts.h"
#include "ui/unit1.h"

namespace tovrate::ui {

void TForm1::FormCreate() {
  LoadSettingsStep();
  SetBlinkInterval();

  // The audio controls start in the bitrate mode, with no file measured.
  Edit1->setEnabled(false);
  Button4->setEnabled(false);
  Edit1->SetText(std::string(kNoFileText));

  RichEdit1->SetText(std::string(kReportIntroduction));
}

void TForm1::FormClose(TCloseAction& /*action*/) {
  // The LED goes off first, whatever the store does next. A failed store
  // ends the handler with its error, and the close is abandoned.
  KeyLed1.SetScrollLock(false);
  StoreSettingsStep();
  // The program ends now: a LED taken from the system goes back to it.
  KeyLed1.Restore();
  // The action stays as proposed: the main window's close ends the program.
}

void TForm1::Button1Click() {
  CalculateBitrate(*this);
}

void TForm1::Button2Click() {
  ShowMessageBox(HelpText(), std::string(kHelpTitle), MB_ICONINFORMATION | MB_TOPMOST);
}

void TForm1::Button3Click() {
  Application->Terminate();
}

void TForm1::Button6Click() {
  // Fixed outer sizes: the designed client area plus the frame the program
  // was drawn with.
  SetOuterWidth(303);
  SetOuterHeight(436);
}

void TForm1::Label3Click() {
  ShowMessageBox(GreetingsText(), std::string(kGreetingsTitle), MB_ICONINFORMATION);
}

}  // namespace tovrate::ui
