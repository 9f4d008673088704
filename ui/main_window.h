// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The main window: its controls, named after their roles, and its handlers.
// The rules it applies live in calc/ and settings/; the handlers reach them
// through small adapters over the controls.
#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "calc/audio_source.h"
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
#include "settings/settings_steps.h"
#include "settings/tini_file.h"

namespace tovrate::ui {

class TMainWindow : public controls::TForm {
  Q_OBJECT

 public:
  // What the window reaches outside itself through: the settings file and
  // the keyboard LED. Tests give their own.
  struct Seams {
    // How FormCreate binds the settings file: BindSettingsFile, the file
    // beside the program.
    std::function<TIniFile()> bind_settings_file = BindSettingsFile;
    // How the window makes keyLed: MakeKeyLed, the LED this machine offers.
    std::function<indicator::TKeyLed()> make_key_led = indicator::MakeKeyLed;
  };

  // Builds the window from its layout tables and binds the handlers; the
  // application runs FormCreate afterwards. Without seams, the program's own.
  TMainWindow();
  explicit TMainWindow(Seams seams);
  // Leaves the keyboard LED as the last tick left it unless the window was
  // closed normally, which gives the LED back.
  ~TMainWindow() override;

  // The banner, and the hot spot on it that shows the greetings.
  controls::TImage* banner;
  controls::TLabel* greetingsSpot;
  controls::TBevel* bannerEdge;

  // The film's length.
  controls::TGroupBox* videoGroup;
  controls::TLabel* lengthLabel;
  controls::TSpinEdit* hoursField;
  controls::TLabel* minutesColon;
  controls::TSpinEdit* minutesField;
  controls::TLabel* secondsColon;
  controls::TSpinEdit* secondsField;

  // The soundtrack: a standard bitrate, or the size of an audio file.
  controls::TGroupBox* audioGroup;
  controls::TRadioButton* bitrateModeButton;
  controls::TTrackBar* audioBitrateScale;
  controls::TEdit* audioBitrateField;
  controls::TRadioButton* audioSizeModeButton;
  controls::TButton* browseButton;
  controls::TEdit* audioSizeField;
  controls::TOpenDialog* audioFileDialog;
  // Whether audioSizeField shows a size; until a file is measured, or the
  // calculation puts its stand-in there, it shows the no-file text.
  bool audioSizeGiven = false;
  void ShowAudioSize(const std::string& text);
  void ShowNoAudioFile();
  // Takes the audio file at `path` as the browse button takes the chosen
  // one: measures it and shows its size. A failed measurement raises its
  // error and leaves audioSizeField as it was.
  void TakeAudioFile(const std::string& path);

  // The target size and the discs it fills.
  controls::TGroupBox* targetSizeGroup;
  controls::TLabel* targetSizeLabel;
  controls::TComboBox* targetSizeBox;
  controls::TLabel* discTitleLabel;
  controls::TLabel* discLabel;
  controls::TTimer* labelRefreshTimer;

  // The Scroll Lock indicator: the lamp on screen and the keyboard's LED.
  controls::TGroupBox* indicatorGroup;
  controls::TShape* indicatorLamp;
  controls::TLabel* indicatorOnLabel;
  controls::TCheckBox* indicatorSwitch;
  controls::TButton* indicatorHelpButton;
  controls::TLabel* blinkIntervalLabel;
  controls::TSpinEdit* blinkIntervalField;
  controls::TTimer* blinkTimer;
  indicator::TKeyLed keyLed;

  // The report and the commands.
  controls::TCheckBox* rememberBox;
  controls::TRichEdit* reportBox;
  controls::TButton* startButton;
  controls::TButton* helpButton;
  controls::TButton* exitButton;

  // Shown only in a maximised window: a note and the button that gives the
  // window its designed size back.
  // The note is made when the window is first maximised (ShowRestoreNote).
  controls::TLabel* restoreNote = nullptr;
  controls::TButton* restoreButton;

  // Makes the restore note and shows it, the first time only.
  void ShowRestoreNote();

  // The window's own events.
  void FormCreate();
  void FormClose(controls::TCloseAction& action);

  // The handlers, named after their controls.
  void HoursChange();
  void MinutesChange();
  void SecondsChange();
  void HoursClick();
  void MinutesClick();
  void SecondsClick();
  void HoursKeyPress(char32_t& key);
  void MinutesKeyPress(char32_t& key);
  void SecondsKeyPress(char32_t& key);

  void BitrateModeClick();
  void AudioSizeModeClick();
  void AudioBitrateScaleChange();
  void BrowseClick();

  void TargetSizeChange();
  void TargetSizeKeyPress(char32_t& key);
  void LabelRefreshTick();

  void IndicatorSwitchClick();
  void IndicatorHelpClick();
  void BlinkIntervalChange();
  void BlinkTick();

  // A film given to the window, on the command line or by a drop: reads
  // its headers through the film reader (loaded on the first read) and
  // fills the hours, minutes and seconds fields with its length, a
  // fraction rounded up. A file that fills no length (no film, unreadable,
  // no length, longer than 99:59:59, or no film reader) raises EFilmError
  // with kFilmNotReadText, and the fields stay as they were.
  void FillLengthFromFilm(const std::string& path);
  // The start's film: FillLengthFromFilm once Run has shown the window.
  void FillLengthOnceShown(const std::string& path);
  // A file dropped onto the window (controls::AcceptFileDrops): onto the
  // audio group an audio file (AudioFileDropped), anywhere else a film
  // (FillLengthFromFilm).
  void FileDropped(const std::string& path, QWidget& onto);
  // The audio size mode, as its button selects it, then the file at `path`
  // as the browse button takes it (TakeAudioFile).
  void AudioFileDropped(const std::string& path);

  void RememberClick();
  void StartClick();
  void HelpClick();
  void ExitClick();
  void GreetingsSpotClick();
  void RestoreClick();

  // The settings file, bound at the start of FormCreate.
  std::optional<TIniFile> SettingsFile;
  // Whether the close stores the position and the inputs; follows rememberBox.
  bool RememberSettings = false;

 protected:
  // The first maximise shows the restore note.
  void Maximized() override;

 private:
  // Creates every control and component of the layout tables and binds each
  // to its member.
  void BuildControls();
  // The properties beyond the tables: limits, item lists and start values.
  void ApplyProperties();
  // The names screen readers speak, and the scale's spoken position.
  void ApplyAccessibleNames();
  // The keyboard order, group boxes' children at their box's place.
  void ApplyTabOrder();
  void BindEvents();
  // The settings steps of FormCreate and FormClose.
  void LoadSettingsStep();
  void StoreSettingsStep();
  // Sets blinkTimer from blinkIntervalField: the value in seconds.
  void SetBlinkInterval();
  // Tells the user, once a run, when the keyboard's LED cannot be switched
  // here while the indicator is on.
  void TellWhenTheKeyboardLedStaysDark();
  // Gives a label without automatic sizing its designed bounds back.
  static void ResetToDesignedBounds(controls::TLabel& label);

  // The duration fields' handlers, shared by the three fields.
  static void DurationChange(controls::TSpinEdit& field, std::int32_t upper_bound);
  static void DurationClick(controls::TSpinEdit& field, std::int32_t upper_bound);
  static void DurationKeyPress(const controls::TSpinEdit& field, char32_t& key);
  // Enables the audio controls of one mode.
  void EnableAudioControls(const AudioControlsEnabled& enabled);

  // Whether the indicator has been switched on in this run: until then the
  // keyboard LED is left alone.
  bool blinkSwitchedOn_ = false;
  bool darkLedNoticeShown_ = false;

  // Every control of the layout by its name, for the parents and the tab
  // order.
  QHash<QString, QWidget*> controls_;
  std::function<TIniFile()> bind_settings_file_;
};

// The main window, set before its FormCreate runs.
extern TMainWindow* MainWindow;

}  // namespace tovrate::ui
