// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The window's inputs driven by keys and the mouse: the duration fields, the
// target-size box and its disc label, and the audio source.
#include <gmock/gmock.h>

#include <QClipboard>
#include <QLineEdit>
#include <filesystem>

#include "calc/calc_texts.h"
#include "controls/beep.h"
#include "controls/open_dialog.h"
#include "tests/support/read_only_file.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/main_window_fixture.h"

namespace tovrate::ui {
namespace {

// Key steps: a character to type, or one of these keys.
constexpr char kBackspace = '\b';
constexpr char kEnter = '\r';
// These printable characters stand for keys, so a table row cannot type a literal ^, v, *, C, V or
// I.
constexpr char kUp = '^';
constexpr char kDown = 'v';
constexpr char kSelectAll = '*';  // Ctrl+A in the line edit
constexpr char kCopy = 'C';       // Ctrl+C
constexpr char kPaste = 'V';      // Ctrl+V
// The way to paste into the duration fields, where Ctrl+V does nothing.
constexpr char kShiftInsert = 'I';

// Shows the window with a beep counter in place, and lets the tests write their input as short
// strings. Type turns such a string into key events, and WaitForTick lets the label's refresh
// timer run once where a result appears only then.
class MainWindowInputsTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    controls::SetBeepSeam([this] { ++beeps; });
    ShowActive();
  }
  void TearDown() override {
    // The hooks capture the fixture, so they are removed before it goes away. The dialog hook is
    // set only by a derived fixture, and clearing it here covers that one too.
    controls::SetBeepSeam({});
    controls::SetOpenDialogSeam({});
    MainWindowTest::TearDown();
  }

  // Gives the control itself if it is a line edit, otherwise a line edit found among its children,
  // or null if it has none.
  static QLineEdit* Editor(QWidget* control) {
    auto* editor = qobject_cast<QLineEdit*>(control);
    return editor != nullptr ? editor : control->findChild<QLineEdit*>();
  }

  // Types `keys` into `control`, which gets the focus first.
  void Type(QWidget* control, std::string_view keys) {
    control->setFocus();
    // A control without a line edit gets the keys itself.
    QWidget* target = Editor(control) != nullptr ? Editor(control) : control;
    for (const char key : keys) {
      switch (key) {
        case kBackspace:
          QTest::keyClick(target, Qt::Key_Backspace);
          break;
        case kEnter:
          QTest::keyClick(target, Qt::Key_Return);
          break;
        case kUp:
          QTest::keyClick(target, Qt::Key_Up);
          break;
        case kDown:
          QTest::keyClick(target, Qt::Key_Down);
          break;
        case kSelectAll:
          // Selects directly and sends no key, so it works even where a field would filter Ctrl+A.
          // The control must have a line edit.
          Editor(control)->selectAll();
          break;
        case kCopy:
          QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
          break;
        case kPaste:
          QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
          break;
        case kShiftInsert:
          QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
          break;
        default:
          // Takes one char at a time, so `keys` has to be ASCII. A multi-byte character would come
          // apart.
          QTest::keyClicks(target, QString(QChar(key)));
      }
    }
  }

  // Puts a counting wrapper round the timer's handler, runs the event loop until it has been
  // called, and puts the handler back. The real handler still runs inside the wrapper, so its
  // effects are there on return.
  void WaitForTick() {
    int ticks = 0;
    const auto previous = form->labelRefreshTimer->OnTimer;
    form->labelRefreshTimer->OnTimer = [&] {
      ++ticks;
      previous();
    };
    // EXPECT and not ASSERT, so that a timeout still reaches the next line. The wrapper refers to
    // locals and must not outlive this call.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 2000));
    form->labelRefreshTimer->OnTimer = previous;
  }

  int beeps = 0;
};

// Each row sets a text, sends keys and compares the text and the number of beeps. In "*123" the 1
// replaces the selected text, 12 is still in range, and the 3 makes 123, which is above 99 and
// turns into 0. A text that is no whole number, such as "1,5" or "abc", counts as 0: Up gives 1,
// Down wraps to the top.
TEST_F(MainWindowInputsTest, DurationFieldsFilterRefillAndWrap) {
  const struct {
    const char* field;
    const char* start;
    const char* keys;
    const char* text;
    int beeps;
  } cases[] = {
      {"SpinEdit1", "1", "*123", "0", 0},     // 123 is above 99
      {"SpinEdit1", "1", "*12", "12", 0},     //
      {"SpinEdit2", "30", "*60", "0", 0},     // 60 is above 59
      {"SpinEdit2", "30", "*59", "59", 0},    //
      {"SpinEdit1", "1", "*\b", "0", 0},      // emptied: refilled
      {"SpinEdit1", "99", "^", "0", 0},       // Up at the top wraps
      {"SpinEdit2", "30", "^", "31", 0},      // Up within the bounds
      {"SpinEdit1", "007", "^", "8", 0},      // Up from the value, not the text
      {"SpinEdit2", "0", "v", "59", 0},       // Down at the bottom wraps
      {"SpinEdit3", "0", "v", "59", 0},       //
      {"SpinEdit1", "5", "*1,", "1,", 0},     // a comma is kept
      {"SpinEdit1", "5", "*1,5,", "1,5", 0},  // a second one is refused
      {"SpinEdit1", "1,5", "^", "1", 0},      // Up from a value of 0
      {"SpinEdit2", "1,5", "v", "59", 0},     // Down from 0 wraps
      {"SpinEdit1", "abc", "v", "99", 0},     //
      {"SpinEdit1", "5", "*007", "007", 0},   // leading zeros stay
      {"SpinEdit1", "5", "*+-", "5", 0},      // signs: silent
      {"SpinEdit1", "5", "*a", "5", 1},       // letters beep
      {"SpinEdit1", "5", "* .", "5", 2},      // blank and "." beep here
      {"SpinEdit1", "5", "\r", "5", 1},       // Enter beeps
      {"SpinEdit1", "5", "C", "5", 0},        // Ctrl+C: silent, nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field << " " << c.start << " + " << c.keys);
    // Looked up by object name, so the names in the table must be those the form gives its fields.
    auto* field = form->findChild<controls::TSpinEdit*>(c.field);
    field->SetText(c.start);
    // Reset after SetText, so that only the typed keys are counted.
    beeps = 0;
    Type(field, c.keys);
    EXPECT_EQ(field->Text(), c.text);
    EXPECT_EQ(beeps, c.beeps);
  }
}

TEST_F(MainWindowInputsTest, NoCarryBetweenTheFields) {
  // Up from 59 wraps the minutes to 0, and the hours keep their 1 instead of going to 2.
  form->minutesField->SetText("59");
  Type(form->minutesField, "^");
  EXPECT_EQ(form->minutesField->Text(), "0");
  EXPECT_EQ(form->hoursField->Text(), "1");
}

TEST_F(MainWindowInputsTest, CommaOverASelectionHoldingTheOnlyCommaIsRefused) {
  form->hoursField->SetText("1,5");
  // The focus comes before the selection, so that Type, which gives the focus again, finds the
  // field focused already.
  form->hoursField->setFocus();
  Editor(form->hoursField)->setSelection(1, 1);  // the comma
  Type(form->hoursField, ",");
  EXPECT_EQ(form->hoursField->Text(), "1,5");
}

// Pasting skips the key filter, so the text may hold what could not be typed, but a number out of
// range still wraps: -5 in the minutes becomes 59. 99999999999 does not fit in 32 bits, so it
// counts as 0 like "abc", and its text stays.
TEST_F(MainWindowInputsTest, PastedTextIsNotFilteredButWrapped) {
  const struct {
    const char* field;
    const char* clipboard;
    const char* text;
    std::int32_t value;
  } cases[] = {
      {"SpinEdit1", " 12", " 12", 12},
      {"SpinEdit2", "-5", "59", 59},
      {"SpinEdit1", "abc", "abc", 0},
      {"SpinEdit1", "99999999999", "99999999999", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.field << " pasted '" << c.clipboard << "'");
    auto* field = form->findChild<controls::TSpinEdit*>(c.field);
    field->SetText("");
    QApplication::clipboard()->setText(QString::fromUtf8(c.clipboard));
    Type(field, "*I");
    EXPECT_EQ(field->Text(), c.text);
    EXPECT_EQ(field->Value(), c.value);
  }
  // Ctrl+V does nothing in the filtered fields.
  QApplication::clipboard()->setText("42");
  form->secondsField->SetText("7");
  // The whole text is selected first, so a working Ctrl+V would have left "42".
  Type(form->secondsField, "*V");
  EXPECT_EQ(form->secondsField->Text(), "7");
}

TEST_F(MainWindowInputsTest, AllFieldsNoNumberGiveTheZeroLengthWarning) {
  for (controls::TSpinEdit* field : {form->hoursField, form->minutesField, form->secondsField}) {
    // "1,5" is no whole number and counts as 0, so three such fields add up to a length of zero.
    field->SetText("1,5");
  }
  form->startButton->click();
  // Only the first box is checked. Whether others follow is left open.
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes[0].text, kZeroLengthWarning);
}

TEST_F(MainWindowInputsTest, TabSelectsTheWholeField) {
  form->hoursField->setFocus();
  QTest::keyClick(Editor(form->hoursField), Qt::Key_Tab);
  ASSERT_EQ(FocusName(), "SpinEdit2");
  // The 4 ends up alone only if Tab selected the old text. Otherwise it would be inserted beside
  // it.
  QTest::keyClicks(Editor(form->minutesField), "4");
  EXPECT_EQ(form->minutesField->Text(), "4");
}

TEST_F(MainWindowInputsTest, TargetSizeKeysAndLabel) {
  const struct {
    const char* start;
    const char* keys;
    const char* text;
    // Null where the label before the tick is not checked. After typing 870 it still says custom,
    // and the tick brings the disc's name.
    const char* label_at_once;  // right after the keys, before a tick
    const char* label_lasting;  // after the next tick
  } cases[] = {
      {"700", "*870", "870", "Произвольно", "1xCD 870 Мб"},
      {"700", "*\b", "0", nullptr, "Произвольно"},
      {"700", "*1,5,", "1,5", nullptr, "Произвольно"},
      {"1300", "a", "1300", "2xCD 650 Мб", "2xCD 650 Мб"},      // refused, label by text
      {"700", "*6", "6", "Произвольно", "Произвольно"},         // no completion
      {"700", "* +.-\r", "700", "1xCD 700 Мб", "1xCD 700 Мб"},  // all refused
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " + " << c.keys);
    form->targetSizeBox->SetText(c.start);
    // Emptied so that a label seen later was surely written by the keys or the tick. The row with
    // the refused "a" relies on this: the text does not change, yet the label is filled in.
    form->discLabel->SetCaption("");
    beeps = 0;
    Type(form->targetSizeBox, c.keys);
    EXPECT_EQ(form->targetSizeBox->Text(), c.text);
    // Has to be read before WaitForTick, which lets the timer write the label again.
    if (c.label_at_once != nullptr) {
      EXPECT_EQ(form->discLabel->Caption(), c.label_at_once);
    }
    WaitForTick();
    EXPECT_EQ(form->discLabel->Caption(), c.label_lasting);
    EXPECT_EQ(beeps, 0) << "the box refuses silently";
  }
}

TEST_F(MainWindowInputsTest, ChoosingAnEntryShowsItsLabelAtOnce) {
  form->targetSizeBox->setFocus();
  // One step down from index 4 lands on 1400. There is no WaitForTick, so the label must come from
  // the choice itself.
  form->targetSizeBox->SetItemIndex(4);
  QTest::keyClick(form->targetSizeBox, Qt::Key_Down);
  EXPECT_EQ(form->targetSizeBox->Text(), "1400");
  EXPECT_EQ(form->discLabel->Caption(), "2xCD 700 Мб");
}

TEST_F(MainWindowInputsTest, PresetNumbersWithOtherTextsAreCustom) {
  // All three amount to 700, yet none is the text "700". The label goes by the exact text, not by
  // the number.
  for (const char* text : {"0700", "700,0", " 700"}) {
    SCOPED_TRACE(text);
    form->targetSizeBox->SetText(text);
    WaitForTick();
    EXPECT_EQ(form->discLabel->Caption(), "Произвольно");
  }
}

TEST_F(MainWindowInputsTest, BitrateScale) {
  form->audioBitrateScale->setFocus();
  // The steps build on each other. Home goes to position 1 (56), Right to 2 (64), PageUp two
  // further to 4 (96), End to 11 (320), Left to 10 (256) and PageDown two back to 8 (192).
  const struct {
    Qt::Key key;
    const char* text;
  } steps[] = {
      {Qt::Key_Home, "56"},      {Qt::Key_Home, "56"}, {Qt::Key_Right, "64"},
      {Qt::Key_PageUp, "96"},    {Qt::Key_End, "320"}, {Qt::Key_Left, "256"},
      {Qt::Key_PageDown, "192"}, {Qt::Key_End, "320"},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(testing::Message() << "step " << i << ", key " << steps[i].key);
    // Emptied so that each key has to write the field anew, even the second Home, which leaves the
    // position where it was.
    form->audioBitrateField->SetText("");
    QTest::keyClick(form->audioBitrateScale, steps[i].key);
    EXPECT_EQ(form->audioBitrateField->Text(), steps[i].text);
  }
  const char* texts[] = {"56", "64", "80", "96", "112", "128", "160", "192", "224", "256", "320"};
  for (int position = 1; position <= 11; ++position) {
    SCOPED_TRACE(testing::Message() << "position " << position);
    form->audioBitrateScale->SetPosition(position);
    // Positions count from 1 and the array from 0.
    EXPECT_EQ(form->audioBitrateField->Text(), texts[position - 1]);
  }
}

TEST_F(MainWindowInputsTest, ModeSwitchingEnablesTheControlsAndKeepsTheTexts) {
  // Set before any switching, to show at the end that a round trip through both modes keeps it.
  form->audioSizeField->SetText("12,5");
  QTest::mouseClick(form->audioSizeModeButton, Qt::LeftButton);
  // Choosing one mode unticks the other, and each mode enables only its own controls.
  EXPECT_FALSE(form->bitrateModeButton->Checked());
  EXPECT_FALSE(form->audioBitrateScale->isEnabled());
  EXPECT_FALSE(form->audioBitrateField->isEnabled());
  EXPECT_TRUE(form->browseButton->isEnabled());
  EXPECT_TRUE(form->audioSizeField->isEnabled());
  QTest::mouseClick(form->bitrateModeButton, Qt::LeftButton);
  EXPECT_FALSE(form->audioSizeModeButton->Checked());
  EXPECT_TRUE(form->audioBitrateScale->isEnabled());
  EXPECT_TRUE(form->audioBitrateField->isEnabled());
  EXPECT_FALSE(form->browseButton->isEnabled());
  EXPECT_FALSE(form->audioSizeField->isEnabled());
  EXPECT_EQ(form->audioSizeField->Text(), "12,5");
  EXPECT_EQ(form->audioBitrateField->Text(), "128");
}

// Replaces the open dialog by a hook that records each request and returns the path in `answer`,
// so a click on the browse button runs through without a real dialog.
class MainWindowAudioFileTest : public MainWindowInputsTest {
 protected:
  void SetUp() override {
    MainWindowInputsTest::SetUp();
    controls::SetOpenDialogSeam([this](const controls::OpenDialogRequest& request)
                                    -> std::optional<controls::OpenDialogAnswer> {
      requests.push_back(request);
      if (answer.empty()) {
        return std::nullopt;
      }
      return controls::OpenDialogAnswer{answer, 0};
    });
    // The browse button is enabled only in this mode, so without this click the tests could not
    // press it.
    QTest::mouseClick(form->audioSizeModeButton, Qt::LeftButton);
  }
  // The audio files are put in the same folder as the settings.
  Folder& folder = settings_folder;
  // The path the dialog hook returns. Empty stands for Cancel.
  std::string answer;
  std::vector<controls::OpenDialogRequest> requests;
};

// Sizes are in units of 1048576 bytes with up to three decimals, and zeros at the end are dropped.
// An exact half goes down: 65536 bytes are 0,0625 and show as 0,062, three times that is 0,1875
// and shows as 0,187. 600 bytes above one unit are about 1,00057 and go up to 1,001.
TEST_F(MainWindowAudioFileTest, MeasuredSizes) {
  const struct {
    std::size_t bytes;
    const char* text;
  } cases[] = {
      {0, "0"},         {1048576, "1"},       {1572864, "1,5"},
      {65536, "0,062"}, {3 * 65536, "0,187"}, {1048576 + 600, "1,001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bytes << " bytes");
    answer = folder.MakeFile("a.mp3", c.bytes);
    QTest::mouseClick(form->browseButton, Qt::LeftButton);
    EXPECT_EQ(form->audioSizeField->Text(), c.text);
    QTest::mouseClick(form->browseButton, Qt::LeftButton);  // again: not held open
    EXPECT_EQ(form->audioSizeField->Text(), c.text);
  }
  EXPECT_TRUE(boxes.empty());
  ASSERT_GE(requests.size(), 2u);
  EXPECT_EQ(requests[0].filter_index, 1);
  // The second request comes from the first row, while `answer` holds the last row's path. They
  // agree because each row uses the name a.mp3.
  EXPECT_EQ(requests[1].file_name, answer) << "the last name is offered again";
}

TEST_F(MainWindowAudioFileTest, CancelChangesNothing) {
  // With an empty path the hook returns no answer, as a cancelled dialog would.
  answer.clear();
  QTest::mouseClick(form->browseButton, Qt::LeftButton);
  EXPECT_EQ(form->audioSizeField->Text(), "Нет файла");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindowAudioFileTest, FailuresShowTheErrorAndKeepTheText) {
  answer = folder.Path("missing.mp3");
  QTest::mouseClick(form->browseButton, Qt::LeftButton);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "File not found.");
  EXPECT_EQ(boxes[0].title, "MIRDANE Tovrate v2.2");
  EXPECT_EQ(boxes[0].flags, controls::MB_ICONERROR);
  EXPECT_EQ(form->audioSizeField->Text(), "Нет файла");
  EXPECT_FALSE(std::filesystem::exists(answer)) << "the file is never created";

  answer = folder.Path("");  // a folder is no file to measure
  QTest::mouseClick(form->browseButton, Qt::LeftButton);
  // The boxes add up over the test, so the second failure is at index 1.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].text, "File access denied.");
  EXPECT_EQ(form->audioSizeField->Text(), "Нет файла");
}

TEST_F(MainWindowAudioFileTest, AReadOnlyFileIsMeasured) {
  answer = folder.MakeFile("read-only.mp3", 1048576);
  if (!MakeReadOnly(answer)) {
    GTEST_SKIP() << "cannot make a read-only file here";
  }
  // Measuring must manage with read access, since opening the file for writing would fail here.
  QTest::mouseClick(form->browseButton, Qt::LeftButton);
  UndoReadOnly(answer);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(form->audioSizeField->Text(), "1");
}

TEST_F(MainWindowAudioFileTest, NoFileBecomesEightyThenAMeasurementReplacesIt) {
  // Starting without a file warns, puts 80 into the field and still writes a report.
  form->startButton->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, kNoFileWarning);
  EXPECT_EQ(form->audioSizeField->Text(), "80");
  EXPECT_EQ(ReportLines().back(), "БИТРЕЙТ  (кбит/с): 940");

  answer = folder.MakeFile("a.mp3", 1048576);
  // The measured 1 replaces the 80 that the start put in.
  QTest::mouseClick(form->browseButton, Qt::LeftButton);
  EXPECT_EQ(form->audioSizeField->Text(), "1");
  // Switching modes keeps the measured size.
  QTest::mouseClick(form->bitrateModeButton, Qt::LeftButton);
  // Back to the size mode without browsing again, so the 1 checked next can only be the kept text.
  QTest::mouseClick(form->audioSizeModeButton, Qt::LeftButton);
  EXPECT_EQ(form->audioSizeField->Text(), "1");
}

}  // namespace
}  // namespace tovrate::ui
