// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The settings file as the window loads and stores it.
#include <gmock/gmock.h>

#include <QClipboard>
#include <QLineEdit>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/read_only_file.h"
#include "tests/ui/main_window_fixture.h"

namespace tovrate::ui {
namespace {

// Starts the window on a settings file with known contents, then checks the fields it loads and
// the bytes it leaves behind when it closes. A test usually calls StartWith, acts on the form,
// closes it with CloseBox and compares FileText with the expected file. The form, the application
// and the settings path are shared with the base fixture, so StartWith replaces the window that
// the fixture made.
class MainWindowSettingsTest : public MainWindowTest {
 protected:
  // Recreates the window after writing `contents` into the settings file.
  void StartWith(const std::string& contents) {
    // The assignment below would otherwise build the new TApplication while the old one still
    // existed, since make_unique runs before the old object is released.
    application.reset();
    {
      // The inner scope closes the stream, so the contents are on file before CreateForm loads
      // them.
      std::ofstream file(settings_path, std::ios::binary);
      file << contents;
    }
    application = std::make_unique<controls::TApplication>();
    controls::Application->Initialize();
    controls::Application->CreateForm(form, seams);
  }

  // Reads in binary, so the tests compare exact bytes, line ends included. A missing file gives an
  // empty string.
  std::string FileText() const {
    std::ifstream file(settings_path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // Closes the window as the close box does.
  void CloseBox() {
    form->show();
    form->close();
  }

  // Joins the texts unpadded: one hour thirty reads "1:30:0".
  std::string Duration() const {
    return form->hoursField->Text() + ":" + form->minutesField->Text() + ":" +
           form->secondsField->Text();
  }
};

// Without a file the window takes the defaults for loading, among them a blink interval of 2,
// where the layout's own text is "1".
TEST_F(MainWindowSettingsTest, FirstStartWithoutAFile) {
  EXPECT_TRUE(form->rememberBox->Checked());
  EXPECT_TRUE(form->RememberSettings);
  EXPECT_EQ(form->Left(), 0) << "1 snaps to the screen edge";
  EXPECT_EQ(form->Top(), 0);
  EXPECT_EQ(Duration(), "1:30:0");
  EXPECT_EQ(form->targetSizeBox->Text(), "700");
  EXPECT_EQ(form->blinkIntervalField->Text(), "2");
  EXPECT_EQ(form->Position(), controls::TPosition::poDesigned);
  EXPECT_FALSE(std::filesystem::exists(settings_path)) << "loading creates no file";

  CloseBox();
  EXPECT_TRUE(controls::Application->Terminated());
  // In a new file the keys stand in the order they are stored, so this comparison fixes that order
  // too.
  EXPECT_EQ(FileText(),
            "[Form]\nTop=0\nLeft=0\nHour=1\nMinute=30\nSecond=0\nBlink=2\nFilmSize=700\n"
            "Remember=1\n");
}

// With Remember=0 the rest of the file is neither loaded nor rewritten: Hour=5 does not reach the
// field, the typed 7 does not reach the file, and the blink field keeps the layout's "1".
TEST_F(MainWindowSettingsTest, RememberOffOpensCentredAndStoresOnlyTheFlag) {
  StartWith("[Form]\nRemember=0\nHour=5\n");
  EXPECT_FALSE(form->rememberBox->Checked());
  EXPECT_FALSE(form->RememberSettings);
  EXPECT_EQ(form->Position(), controls::TPosition::poDesktopCenter);
  EXPECT_EQ(Duration(), "1:30:0");
  EXPECT_EQ(form->blinkIntervalField->Text(), "1");
  form->hoursField->SetText("7");
  CloseBox();
  EXPECT_EQ(FileText(), "[Form]\nRemember=0\nHour=5\n");
}

// Out-of-range times wrap: minute -1 becomes 59, second 60 becomes 0, and hour 150 also ends at 0.
// The blink interval is clamped instead, 0 to 1 and 100 to 60. Hexadecimal is read after "0x", "$"
// or "x", while "012" is decimal 12. Text that is no whole number, such as "1.5" or "12abc", gives
// the default.
TEST_F(MainWindowSettingsTest, StoredValuesPassTheFieldsRules) {
  const struct {
    const char* file;
    const char* duration;
    const char* blink;
  } cases[] = {
      {"Hour=150\nMinute=-1\nSecond=60\n", "0:59:0", "2"},
      {"Hour=0x0A\nMinute=$a\nSecond=x0A\n", "10:10:10", "2"},
      {"Hour=012\nMinute=1.5\nSecond=12abc\n", "12:30:0", "2"},
      {"Blink=0\n", "1:30:0", "1"},
      {"Blink=100\n", "1:30:0", "60"},
      {"Blink=7\nRemember=2\n", "1:30:0", "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    StartWith(std::string("[Form]\n") + c.file);
    EXPECT_EQ(Duration(), c.duration);
    EXPECT_EQ(form->blinkIntervalField->Text(), c.blink);
    EXPECT_TRUE(form->rememberBox->Checked());
  }
}

TEST_F(MainWindowSettingsTest, TheBlinkIntervalIsSetAtCreationForEveryStoredValue) {
  // Where the loaded value leaves the field's text as the layout made it
  // ("1"), no change event sets the interval: only the creation does.
  const struct {
    const char* file;
    int seconds;
  } cases[] = {
      {"[Form]\nBlink=1\n", 1},   {"[Form]\nBlink=2\n", 2},    {"[Form]\nBlink=7\n", 7},
      {"[Form]\nBlink=60\n", 60}, {"[Form]\nBlink=0\n", 1},    {"[Form]\nBlink=99\n", 60},
      {"[Form]\nBlink=x\n", 2},   {"[Form]\nRemember=0\n", 1}, {"", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    StartWith(c.file);
    EXPECT_EQ(form->blinkIntervalField->Text(), std::to_string(c.seconds));
    // The timer counts milliseconds, the field seconds: a stored 99 is clamped to 60 and gives
    // 60000.
    EXPECT_EQ(form->blinkTimer->Interval(), c.seconds * 1000);
  }
}

// Near an edge, on either side of it, the position becomes 0, as -9 and 9 do here; 100 and 200 are
// far enough away to stay.
TEST_F(MainWindowSettingsTest, StoredPositionSnapsToTheScreenEdges) {
  StartWith("[Form]\nLeft=100\nTop=200\n");
  EXPECT_EQ(form->Left(), 100);
  EXPECT_EQ(form->Top(), 200);
  StartWith("[Form]\nLeft=-9\nTop=9\n");
  EXPECT_EQ(form->Left(), 0);
  EXPECT_EQ(form->Top(), 0);
}

TEST_F(MainWindowSettingsTest, EmptyFilmSizeIsRefilledByTheTimer) {
  StartWith("[Form]\nFilmSize=\n");
  EXPECT_EQ(form->targetSizeBox->Text(), "");
  // The refill comes from a timer, so the event loop has to run; qWaitFor runs it until the text
  // changes or two seconds pass.
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->targetSizeBox->Text() == "0"; }, 2000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->discLabel->Caption() == "Произвольно"; }, 2000));
  // Quotes around a stored value are not part of it.
  StartWith("[Form]\nFilmSize=\"1400\"\n");
  EXPECT_EQ(form->targetSizeBox->Text(), "1400");
}

// Unlike the close box, the exit button ends the program without storing, so the typed 8 is lost.
TEST_F(MainWindowSettingsTest, ExitButtonStoresNothing) {
  StartWith("[Form]\nHour=5\n");
  form->hoursField->SetText("8");
  form->exitButton->click();
  EXPECT_TRUE(controls::Application->Terminated());
  EXPECT_EQ(FileText(), "[Form]\nHour=5\n");
}

TEST_F(MainWindowSettingsTest, FailedStoreKeepsTheWindowOpen) {
  const std::string folder = settings_folder.Path("");
  if (!MakeReadOnly(folder)) {
    GTEST_SKIP() << "cannot make a read-only folder here";
  }
  CloseBox();
  // The results are kept in variables so that the folder is writable again before the ASSERT
  // below, which may leave the test early.
  const bool visible = form->isVisible();
  const bool terminated = controls::Application->Terminated();
  form->rememberBox->SetChecked(false);  // the failure then comes at "Remember"
  form->close();
  UndoReadOnly(folder);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, "Unable to write to " + settings_path + ".");
  EXPECT_EQ(boxes[0].title, "MIRDANE Tovrate v2.2");
  EXPECT_EQ(boxes[0].flags, controls::MB_ICONERROR);
  EXPECT_TRUE(visible);
  EXPECT_FALSE(terminated);
  EXPECT_FALSE(std::filesystem::exists(settings_path));
  form->exitButton->click();
  EXPECT_TRUE(controls::Application->Terminated()) << "the exit button still ends the program";
}

// A paste of several lines into the target-size box reaches the file as the
// one line before its first line end: no section or key of its own.
TEST_F(MainWindowSettingsTest, APastedTextOfSeveralLinesStoresOneLine) {
  StartWith("[Form]\nFilmSize=700\n");
  QLineEdit* field = form->targetSizeBox->lineEdit();
  field->selectAll();
  QApplication::clipboard()->setText(
      QStringLiteral("800\r\n[Other]\nKeep=injected\n[Form]\nHour=77"));
  // Pasting through the line edit takes the route of a user's paste. Only "800" may stay; the hour
  // stored below is still 1, not 77.
  field->paste();
  EXPECT_EQ(form->targetSizeBox->Text(), "800");
  CloseBox();
  // FilmSize was already in the file and keeps its place; the missing keys follow it in store
  // order.
  EXPECT_EQ(FileText(),
            "[Form]\nFilmSize=800\nTop=0\nLeft=0\nHour=1\nMinute=30\nSecond=0\nBlink=2\n"
            "Remember=1\n");
}

TEST_F(MainWindowSettingsTest, UntickingAndTickingAgain) {
  StartWith("[Form]\nHour=5\nRemember=1\n");
  QTest::mouseClick(form->rememberBox, Qt::LeftButton);
  EXPECT_FALSE(form->RememberSettings);
  QTest::mouseClick(form->rememberBox, Qt::LeftButton);
  EXPECT_TRUE(form->RememberSettings);
  CloseBox();
  // Both keys from the file stay where they were, and Top is the first one appended after them.
  EXPECT_THAT(FileText(), ::testing::HasSubstr("Hour=5\nRemember=1\nTop="));
}

}  // namespace
}  // namespace tovrate::ui
