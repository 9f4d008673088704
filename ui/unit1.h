// The main window: its components, its handlers, and the calculation
// window over its controls.
#pragma once

#include <QHash>
#include <QIcon>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "calc/audio_source.h"
#include "calc/calc_window.h"
#include "controls/bevel.h"
#include "controls/button.h"
#include "controls/check_box.h"
#include "controls/combo_box.h"
#include "controls/edit.h"
#include "controls/form.h"
#include "controls/group_box.h"
#include "controls/image.h"
#include "controls/label.h"
#include "controls/open_dialog.h"
#include "controls/radio_button.h"
#include "controls/rich_edit.h"
#include "controls/shape.h"
#include "controls/spin_edit.h"
#include "controls/timer.h"
#include "controls/track_bar.h"
#include "indicator/key_led.h"
#include "settings/tini_file.h"

namespace tovrate::ui {

using namespace tovrate::controls;

class TForm1 : public TForm, public TCalcWindow {
  Q_OBJECT

 public:
  // Builds the window from its layout tables and binds the handlers; the
  // application runs FormCreate afterwards.
  TForm1();
  // Leaves the keyboard LED as the last tick left it unless the window was
  // closed normally, which gives the LED back.
  ~TForm1() override;

  // The components, in declared order. The window owns them.
  TButton* Button1;
  TRichEdit* RichEdit1;
  TButton* Button2;
  TOpenDialog* OpenDialog1;
  TGroupBox* GroupBox1;
  TLabel* Label2;
  TSpinEdit* SpinEdit1;
  TSpinEdit* SpinEdit2;
  TSpinEdit* SpinEdit3;
  TLabel* Label4;
  TLabel* Label5;
  TGroupBox* GroupBox2;
  TEdit* Edit5;
  TTrackBar* TrackBar2;
  TButton* Button4;
  TRadioButton* RadioButton1;
  TRadioButton* RadioButton2;
  TEdit* Edit1;
  TGroupBox* GroupBox3;
  TLabel* Label1;
  TComboBox* ComboBox1;
  TLabel* Label6;
  TImage* Image1;
  TBevel* Bevel1;
  TLabel* Label3;
  indicator::TKeyLed KeyLed1;
  TCheckBox* CheckBox1;
  TButton* Button5;
  TTimer* Timer1;
  TGroupBox* GroupBox4;
  TShape* Shape1;
  TTimer* Timer2;
  TCheckBox* CheckBox2;
  TLabel* Label7;
  TButton* Button3;
  TSpinEdit* SpinEdit4;
  TLabel* Label8;
  TLabel* Label9;
  TLabel* Label10;
  TButton* Button6;

  // Handlers.
  void Button1Click();
  void FormCreate();
  void TrackBar2Change();
  void ComboBox1Change();
  void Button2Click();
  void Button3Click();
  void Button4Click();
  void RadioButton1Click();
  void RadioButton2Click();
  void ComboBox1KeyPress(char32_t& key);
  void SpinEdit1Change();
  void SpinEdit2Change();
  void SpinEdit3Change();
  void SpinEdit1Click();
  void SpinEdit2Click();
  void SpinEdit3Click();
  void SpinEdit1KeyPress(char32_t& key);
  void SpinEdit2KeyPress(char32_t& key);
  void SpinEdit3KeyPress(char32_t& key);
  void Label3Click();
  void CheckBox1Click();
  void Button5Click();
  void Timer1Timer();
  void FormClose(TCloseAction& action);
  void Timer2Timer();
  void Button6Click();
  void SpinEdit4Change();
  void CheckBox2Click();

  // The settings file, bound at the start of FormCreate.
  std::optional<TIniFile> SettingsFile;
  // Whether the close stores the position and the inputs; follows CheckBox2.
  bool RememberSettings = false;

  // How FormCreate binds the settings file: BindSettingsFile, the file
  // beside the program. Tests bind a file of their own.
  static std::function<TIniFile()> BindSettingsFileSeam;
  // How the window makes KeyLed1: MakeKeyLed, the LED this machine offers.
  // Tests give it a recording backend.
  static std::function<indicator::TKeyLed()> MakeKeyLedSeam;

  // The calculation window over the controls.
  std::int32_t GetHours() override;
  std::int32_t GetMinutes() override;
  std::int32_t GetSeconds() override;
  std::string GetTargetSizeText() override;
  TAudioMode GetAudioMode() override;
  std::string GetAudioBitrateText() override;
  std::string GetAudioSizeText() override;
  void SetDuration(std::int32_t hours, std::int32_t minutes, std::int32_t seconds) override;
  void SetAudioSizeText(const std::string& text) override;
  void SetReportText(const std::string& text) override;
  void SetReportTone(TReportTone tone) override;
  void AddReportLine(const std::string& text) override;
  void ShowWarning(const std::string& text) override;
  void FocusHours() override;

 private:
  // Creates every control of the layout tables.
  void BuildControls();
  // The control named `name`, created by BuildControls, as a T.
  template <class T>
  T* Control(const char* name) const;
  // The settings, limits, item lists and initial values beyond the tables.
  void ApplySettings();
  // The keyboard order, group boxes' children at their box's place.
  void ApplyTabOrder();
  void BindEvents();
  // The settings steps of FormCreate and FormClose.
  void LoadSettingsStep();
  void StoreSettingsStep();
  // Sets Timer1 from SpinEdit4: the value in seconds.
  void SetBlinkInterval();

  // The duration fields' handlers, shared by the three fields.
  static void DurationChange(TSpinEdit& field, std::int32_t upper_bound);
  static void DurationClick(TSpinEdit& field, std::int32_t upper_bound);
  static void DurationKeyPress(const TSpinEdit& field, char32_t& key);
  // Enables the audio controls of one mode.
  void EnableAudioControls(const AudioControlsEnabled& enabled);

  QHash<QString, QWidget*> controls_;
};

// The window icon, a small calculator in every size it comes in.
QIcon WindowIcon();

// The main window, set before its FormCreate runs.
extern TForm1* Form1;

}  // namespace tovrate::ui
