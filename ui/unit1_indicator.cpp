// The Scroll Lock indicator: the on-screen lamp, the blink timer and the
// keyboard LED.
#include "controls/message_box.h"
#include "ui/form1_texts.h"
#include "ui/unit1.h"

namespace tovrate::ui {

std::function<indicator::TKeyLed()> TForm1::MakeKeyLedSeam = indicator::MakeKeyLed;

void TForm1::SetBlinkInterval() {
  // A text that is no integer counts as the field's lower limit, 1.
  Timer1->SetInterval(SpinEdit4->Value() * 1000);
}

void TForm1::CheckBox1Click() {
  Shape1->SetBrushColor(CheckBox1->Checked() ? clLime : clSilver);
}

void TForm1::Timer1Timer() {
  if (CheckBox1->Checked()) {
    // Both writes compare against the same view of the LED, so each tick
    // flips it once: lit for one interval, dark for the next.
    KeyLed1.SetScrollLock(true);
    Shape1->SetBrushColor(clLime);
    KeyLed1.SetScrollLock(false);
  } else {
    KeyLed1.SetScrollLock(false);
  }
}

void TForm1::SpinEdit4Change() {
  SetBlinkInterval();
}

void TForm1::Button5Click() {
  ShowMessageBox(std::string(kIndicatorHelpText), std::string(kIndicatorHelpTitle),
                 MB_ICONINFORMATION);
}

}  // namespace tovrate::ui
