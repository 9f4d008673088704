// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The window as built: names, texts, initial state, tab cycles, and the
// commands of the start, help, restore and greetings buttons.
#include <gmock/gmock.h>

#include <QTimer>

#include "calc/calc_texts.h"
#include "tests/ui/main_window_fixture.h"
#include "ui/main_window_layout.h"

namespace tovrate::ui {
namespace {

using namespace controls;

using ::testing::ElementsAre;

// Walks the layout table and compares each row with the widget of that name, so a control that is
// missing, renamed or moved fails under its own trace.
TEST_F(MainWindowTest, EveryControlOfTheLayoutIsFoundByItsName) {
  for (const ControlLayout& row : MainWindowLayout()) {
    SCOPED_TRACE(row.name);
    // The length is passed along, so the name need not end in a null character.
    const QString name = QString::fromUtf8(row.name.data(), row.name.size());
    QWidget* control = form->findChild<QWidget*>(name);
    // Controls made on demand must not exist yet; the continue keeps them from the null check
    // below.
    if (MadeOnDemand(row)) {
      EXPECT_EQ(control, nullptr) << "made only when first needed";
      continue;
    }
    ASSERT_NE(control, nullptr);
    const auto* label = qobject_cast<controls::TLabel*>(control);
    if (label != nullptr && label->AutoSize()) {
      // Sized by its text in the font at hand: only the place is designed.
      EXPECT_EQ(control->pos(), QPoint(row.left, row.top));
      // The label's size may vary with the font, but its text must still fit inside the parent.
      EXPECT_TRUE(control->parentWidget()->rect().contains(control->geometry()));
    } else {
      EXPECT_EQ(control->geometry(), QRect(row.left, row.top, row.width, row.height));
    }
  }
  // These are looked up as plain QObjects, so they need not be widgets.
  for (const char* name : {"OpenDialog1", "Timer1", "Timer2"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(form->findChild<QObject*>(name), nullptr);
  }
  EXPECT_EQ(form->objectName(), "Form1");
  EXPECT_EQ(form->Caption(), "MIRDANE Tovrate v2.2");
  EXPECT_EQ(form->ClientWidth(), 295);
  EXPECT_EQ(form->ClientHeight(), 409);
}

// Maximises twice: the first time must create the note exactly as its layout row says, the second
// must reuse it.
TEST_F(MainWindowTest, TheFirstMaximiseMakesTheRestoreNote) {
  form->Show(controls::TWindowState::wsMaximized);
  // Searching by name for all matches, not just the first, is what reveals a duplicate.
  const auto notes = form->findChildren<controls::TLabel*>("Label10");
  ASSERT_EQ(notes.size(), 1);
  ASSERT_EQ(notes[0], form->restoreNote);
  const ControlLayout& row = RestoreNoteLayout();
  EXPECT_EQ(form->restoreNote->geometry(), QRect(row.left, row.top, row.width, row.height));
  EXPECT_EQ(form->restoreNote->Caption(), row.caption);
  // The text wraps inside the designed rectangle; with automatic sizing the geometry checked above
  // would depend on the font.
  EXPECT_FALSE(form->restoreNote->AutoSize());
  EXPECT_TRUE(form->restoreNote->WordWrap());
  // Shown once the window has its maximised size, which lets it lie there.
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->restoreNote->isVisible(); }));
  EXPECT_TRUE(form->restoreNote->font().bold());
  form->showNormal();
  form->Show(controls::TWindowState::wsMaximized);
  EXPECT_EQ(form->findChildren<controls::TLabel*>("Label10").size(), 1) << "made once";
}

// The settings folder is empty at this point, so these are the built-in values and not saved ones.
// Other tests build on them, above all on the length 1:30:0, the target 700 and the bitrate 128.
TEST_F(MainWindowTest, StartStateAfterFormCreate) {
  EXPECT_EQ(form->hoursField->Text(), "1");
  EXPECT_EQ(form->minutesField->Text(), "30");
  EXPECT_EQ(form->secondsField->Text(), "0");
  EXPECT_EQ(form->targetSizeBox->Text(), "700");
  // Counted from zero, so index 1 is "700" in the list below.
  EXPECT_EQ(form->targetSizeBox->ItemIndex(), 1);
  EXPECT_THAT(form->targetSizeBox->Items(),
              ElementsAre("650", "700", "800", "870", "1300", "1400", "1600"));
  EXPECT_EQ(form->discLabel->Caption(), "1xCD 700 Мб");
  EXPECT_TRUE(form->bitrateModeButton->Checked());
  EXPECT_FALSE(form->audioSizeModeButton->Checked());
  EXPECT_EQ(form->audioBitrateScale->Position(), 6);
  EXPECT_EQ(form->audioBitrateField->Text(), "128");
  EXPECT_EQ(form->audioSizeField->Text(), "Нет файла");
  // In the bitrate mode the size field and the browse button are disabled and the scale is
  // enabled; the size mode turns this round.
  EXPECT_FALSE(form->audioSizeField->isEnabled());
  EXPECT_FALSE(form->browseButton->isEnabled());
  EXPECT_TRUE(form->audioBitrateScale->isEnabled());
  EXPECT_THAT(ReportLines(), ElementsAre(std::string(kReportIntroduction)));
  EXPECT_FALSE(form->indicatorSwitch->Checked());
  EXPECT_EQ(form->labelRefreshTimer->Interval(), 100);
  EXPECT_EQ(form->audioFileDialog->Filter(),
            "MP3 Файл|*.mp3|WAV Файл|*.wav|OGG Файл|*.ogg|AC3 Файл|*.ac3|Все файлы|*.*");
}

TEST_F(MainWindowTest, OnlyTheListedControlsShowHints) {
  // The loop uses each control without a null check, so the note has to be made first.
  form->ShowRestoreNote();  // every control of the layout, the note included
  const std::vector<std::string> with_hints = {"RadioButton1", "RadioButton2", "TrackBar2",
                                               "Edit5",        "Button4",      "Edit1",
                                               "ComboBox1",    "Shape1",       "CheckBox1"};
  for (const ControlLayout& row : MainWindowLayout()) {
    SCOPED_TRACE(row.name);
    QWidget* control =
        form->findChild<QWidget*>(QString::fromUtf8(row.name.data(), row.name.size()));
    const bool listed =
        std::find(with_hints.begin(), with_hints.end(), row.name) != with_hints.end();
    // Compares in both directions: a missing hint fails, and so does one on a control that is not
    // listed.
    EXPECT_EQ(!control->toolTip().isEmpty(), listed);
    if (listed) {
      EXPECT_EQ(control->toolTip().toStdString(), row.hint);
      // In milliseconds, so a hint stays for two and a half seconds.
      EXPECT_EQ(control->toolTipDuration(), 2500);
    }
  }
  // Qt passes a tooltip request up to the parent when a widget has no hint, so one on the form
  // would appear over the unlisted controls too.
  EXPECT_TRUE(form->toolTip().isEmpty());
}

// The design's order; the restore button, placed beyond the designed client
// area, is a stop only where the window shows it.
TEST_F(MainWindowTest, TabCyclesInBothAudioModesPastTheRestoreButtonOffTheWindow) {
  // Without an active window there may be no focus widget, and the key presses below need one.
  ShowActive();
  // Notes the focus before each Tab, so the first name is the starting stop. The fixed count ends
  // the loop even if the focus gets stuck, and is large enough to show the wrap back to the start.
  const auto cycle = [&] {
    std::vector<std::string> names;
    for (int i = 0; i < 15; ++i) {
      names.push_back(FocusName());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return names;
  };
  EXPECT_EQ(FocusName(), "SpinEdit1");
  // Thirteen stops, then the first two again. Of the two radio buttons only the checked one is a
  // stop.
  EXPECT_THAT(cycle(),
              ElementsAre("SpinEdit1", "SpinEdit2", "SpinEdit3", "RadioButton1", "TrackBar2",
                          "ComboBox1", "Button5", "CheckBox1", "SpinEdit4", "CheckBox2", "Button1",
                          "Button2", "Button3", "SpinEdit1", "SpinEdit2"));

  QTest::mouseClick(form->audioSizeModeButton, Qt::LeftButton);
  ASSERT_TRUE(form->audioSizeModeButton->Checked());
  // Puts the start of the second cycle at a known stop. The size mode swaps the scale for Button4
  // and Edit1, which makes fourteen stops and leaves room for one repeat.
  form->hoursField->setFocus();
  EXPECT_THAT(cycle(), ElementsAre("SpinEdit1", "SpinEdit2", "SpinEdit3", "RadioButton2", "Button4",
                                   "Edit1", "ComboBox1", "Button5", "CheckBox1", "SpinEdit4",
                                   "CheckBox2", "Button1", "Button2", "Button3", "SpinEdit1"));
}

TEST_F(MainWindowTest, TabReachesTheRestoreButtonWhileTheWindowIsMaximised) {
  form->Show(controls::TWindowState::wsMaximized);
  QApplication::setActiveWindow(form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  // The button becomes visible only after the window has its maximised size; tabbing earlier could
  // pass it by.
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->restoreButton->isVisible(); }));
  form->hoursField->setFocus();
  std::vector<std::string> names;
  for (int i = 0; i < 15; ++i) {
    names.push_back(FocusName());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  // Fourteen stops: those of the normal window in the bitrate mode, with Button6 between CheckBox1
  // and SpinEdit4.
  EXPECT_THAT(names, ElementsAre("SpinEdit1", "SpinEdit2", "SpinEdit3", "RadioButton1", "TrackBar2",
                                 "ComboBox1", "Button5", "CheckBox1", "Button6", "SpinEdit4",
                                 "CheckBox2", "Button1", "Button2", "Button3", "SpinEdit1"));

  // Space on it gives the window its designed outer size, which takes the
  // button and the note away again; the focus goes on to the next stop.
  form->restoreButton->setFocus();
  QTest::keyClick(form->restoreButton, Qt::Key_Space);
  // Checked without waiting, so the resize and the hiding must both be done by the time the key
  // press returns.
  EXPECT_EQ(form->Width(), 303);
  EXPECT_FALSE(form->restoreButton->isVisible());
  EXPECT_FALSE(form->restoreNote->isVisible());
  EXPECT_EQ(FocusName(), "SpinEdit4");
}

// Follows the start values through the calculation. 1:30:0 is 5400 s; 128 kbit/s over that time is
// 691200 kbit, and divided by 8 and by 1024 it gives 84,375. That leaves 615,625 of the 700 for
// the video. Spread over 5400 s this is about 933,9 kbit/s, and the report shows 933, so the
// fraction is dropped and not rounded.
TEST_F(MainWindowTest, StartButtonWritesTheReport) {
  ShowActive();
  QTest::mouseClick(form->startButton, Qt::LeftButton);
  EXPECT_THAT(ReportLines(), ElementsAre("Длина видео (сек): 5400", "Размер файла (Мб): 700",
                                         "Размер аудио (Мб): 84,375", "Размер видео (Мб): 615,625",
                                         "", "БИТРЕЙТ  (кбит/с): 933"));
  EXPECT_EQ(form->reportBox->FontColor(), clBlack);
  EXPECT_TRUE(boxes.empty());
  // Start hands the focus to the hours field, ready for the next length.
  EXPECT_EQ(FocusName(), "SpinEdit1");
}

TEST_F(MainWindowTest, StartSelectsTheHoursTextSoTheNextDigitReplacesIt) {
  ShowActive();
  form->hoursField->SetText("12");
  // Clears any selection first, so the one found after Start can only come from Start.
  form->hoursField->setSelection(0, 0);
  QTest::mouseClick(form->startButton, Qt::LeftButton);
  ASSERT_EQ(FocusName(), "SpinEdit1");
  EXPECT_EQ(form->hoursField->selectedText(), "12");
  // With "12" selected the digit replaces both characters; without the selection it would be added
  // to them.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
  EXPECT_EQ(form->hoursField->Text(), "3");
}

// The seconds are already 0 at the start, so clearing hours and minutes makes the whole length
// zero. The fixture answers the warning at once, and the same press then puts back 1:30:0 and goes
// on to a full report.
TEST_F(MainWindowTest, ZeroLengthIsCorrectedAfterTheWarning) {
  ShowActive();
  form->hoursField->SetText("0");
  form->minutesField->SetText("0");
  // The focus starts elsewhere, so finding it in the hours field at the end shows that Start moved
  // it.
  form->indicatorHelpButton->setFocus();
  QTest::keyClick(form->startButton, Qt::Key_Space);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, kZeroLengthWarning);
  EXPECT_EQ(boxes[0].title, "Tovrate - Ошибка");
  EXPECT_EQ(boxes[0].flags, controls::MB_ICONWARNING);
  EXPECT_EQ(form->hoursField->Text() + ":" + form->minutesField->Text() + ":" +
                form->secondsField->Text(),
            "1:30:0");
  EXPECT_EQ(ReportLines().back(), "БИТРЕЙТ  (кбит/с): 933");
  EXPECT_EQ(FocusName(), "SpinEdit1");
}

TEST_F(MainWindowTest, TargetThatIsNoNumberShowsTheErrorBox) {
  ShowActive();
  form->targetSizeBox->SetText("abc");
  form->helpButton->setFocus();
  // Unlike a mouse click, click() leaves the focus alone, so a change of focus could come only
  // from the handler.
  form->startButton->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "'abc' is not a valid floating point value.");
  // The application's title, where the program's own zero-length warning uses "Tovrate - Ошибка".
  EXPECT_EQ(boxes[0].title, "MIRDANE Tovrate v2.2");
  EXPECT_EQ(boxes[0].flags, controls::MB_ICONERROR);
  // Even the introduction is gone: the report is cleared although the calculation fails.
  EXPECT_TRUE(ReportLines().empty());
  EXPECT_EQ(FocusName(), "Button2") << "the focus stays where it was";
}

// Holds the first warning open to show that waiting for its answer does not block the window. The
// order matters: the check is queued first, the press then waits inside the warning, and the
// queued check runs there and finally answers it.
TEST_F(MainWindowTest, TimersAndSecondCalculationRunWhileAWarningWaits) {
  ShowActive();
  std::shared_ptr<controls::MessageBoxRequest> open;
  controls::SetMessageBoxSeam([&](const std::shared_ptr<controls::MessageBoxRequest>& box) {
    boxes.push_back({box->Text(), box->Title(), box->Flags()});
    if (boxes.size() == 1) {
      // Keeping the request without answering it is what holds the first press. Later boxes are
      // answered at once, or the nested press would wait as well.
      open = box;  // the first box waits for the test
    } else {
      box->Answer();
    }
  });
  // Audio of 700 against a target of 700 leaves nothing for the video, so each calculation gives
  // the oversize warning.
  form->ShowAudioSize("700");
  form->audioSizeModeButton->SetChecked(true);
  int timer_ticks = 0;
  // The original handler is wrapped, not replaced, so the timer's normal work goes on while the
  // ticks are counted.
  const auto previous = form->labelRefreshTimer->OnTimer;
  form->labelRefreshTimer->OnTimer = [&] {
    ++timer_ticks;
    previous();
  };
  bool checked = false;
  // Queued before the press, because the press does not return while the warning is open. It runs
  // as soon as events are processed.
  QTimer::singleShot(0, form, [&] {
    checked = true;
    if (open == nullptr) {
      ADD_FAILURE() << "no warning box is open";
      return;
    }
    // The oversize warning of the first run is open: the timer goes on, and
    // a second press runs a whole second calculation.
    EXPECT_TRUE(QTest::qWaitFor([&] { return timer_ticks >= 2; }, 5000));
    // Emptied so that the six lines below can come only from the second calculation.
    form->reportBox->SetText("");
    form->startButton->click();
    EXPECT_EQ(ReportLines().size(), 6u);
    // Releases the first press, whose click() below can then return.
    open->Answer();
  });
  form->startButton->click();
  // Without a box the press returns at once: the check above still runs,
  // before anything it uses goes.
  ASSERT_TRUE(QTest::qWaitFor([&] { return checked; }, 5000));
  EXPECT_GE(timer_ticks, 2);
  // One warning for each of the two calculations.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, kOversizeWarning);
}

TEST_F(MainWindowTest, HelpAndGreetingsBoxes) {
  form->helpButton->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Tovrate - Справка");
  EXPECT_EQ(boxes[0].flags, controls::MB_ICONINFORMATION | controls::MB_TOPMOST);
  // A match at position 0 means that the text begins with this line. The box separates its lines
  // with a carriage return alone.
  EXPECT_EQ(boxes[0].text.rfind("MIRDANE Tovrate v2.2\r", 0), 0u);
  const std::size_t mail = boxes[0].text.rfind("\rmailto: ");
  const std::size_t web = boxes[0].text.rfind("\rweb: ");
  EXPECT_NE(mail, std::string::npos);
  EXPECT_GT(web, mail);
  // Starts one past the match, which itself begins with a carriage return, and so shows that the
  // web line is the last. If that line were missing, npos + 1 would wrap to 0 and the search would
  // find an earlier separator and fail.
  EXPECT_EQ(boxes[0].text.find('\r', web + 1), std::string::npos);

  QTest::mouseClick(form->greetingsSpot, Qt::LeftButton, {}, QPoint(6, 6));
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].title, "Секретная зона - GREETZZZ");
  EXPECT_EQ(boxes[1].flags, controls::MB_ICONINFORMATION);
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Splits at each carriage return and keeps empty parts, which the blank lines checked below
  // depend on. The last part has no separator after it and is added once the loop ends.
  for (std::size_t end; (end = boxes[1].text.find('\r', start)) != std::string::npos;
       start = end + 1) {
    lines.push_back(boxes[1].text.substr(start, end - start));
  }
  lines.push_back(boxes[1].text.substr(start));
  // Stops on a wrong count, since the fixed indices below would otherwise run past the end.
  ASSERT_EQ(lines.size(), 17u) << "header, 15 lines, closing line";
  EXPECT_EQ(lines.front(), "Передаю приветы:");
  EXPECT_EQ(lines[1], "");
  // Index 0 is the header, 1 and 15 are blank and 16 is the closing line, which leaves 2 to 14 for
  // the entries. Each needs some text after its three-character prefix.
  for (int i = 2; i < 15; ++i) {
    EXPECT_EQ(lines[i].rfind(" - ", 0), 0u) << lines[i];
    EXPECT_GT(lines[i].size(), 3u);
  }
  EXPECT_EQ(lines[15], "");
  EXPECT_EQ(lines.back(), "И всем, кого не перечислил!");
}

// The outer size includes the frame, so it is larger than the designed client area of 295 by 409.
TEST_F(MainWindowTest, RestoreButtonSetsTheFixedOuterSize) {
  ShowActive();
  form->restoreButton->click();
  EXPECT_EQ(form->Width(), 303);
  EXPECT_EQ(form->Height(), 436);
}

TEST_F(MainWindowTest, TheRestoreButtonOffTheNormalWindowTakesNoFocus) {
  ShowActive();
  EXPECT_FALSE(form->restoreButton->isVisible());
  // Qt does not give the focus to a widget that is not visible, so the request must leave it
  // elsewhere.
  form->restoreButton->setFocus();
  EXPECT_NE(FocusName(), "Button6");
  form->indicatorSwitch->setFocus();
  // In the maximised window the restore button comes between these two stops; here Tab has to skip
  // it.
  QTest::keyClick(form->indicatorSwitch, Qt::Key_Tab);
  EXPECT_EQ(FocusName(), "SpinEdit4");
  EXPECT_EQ(form->ClientWidth(), 295) << "nothing pressed the restore button";
}

// The exit button terminates the application directly instead of closing the window, so work
// placed in OnClose does not run on this path.
TEST_F(MainWindowTest, ExitButtonEndsTheLoopWithoutTheCloseHandler) {
  bool closed = false;
  form->OnClose = [&](controls::TCloseAction&) { closed = true; };
  form->exitButton->click();
  EXPECT_TRUE(controls::Application->Terminated());
  EXPECT_FALSE(closed);
}

}  // namespace
}  // namespace tovrate::ui
