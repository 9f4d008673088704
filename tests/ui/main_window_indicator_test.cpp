// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The Scroll Lock indicator as the window drives it: the lamp, the blink
// timer and the keyboard LED, through a recording LED.
#include <gmock/gmock.h>

#include "controls/beep.h"
#include "tests/support/read_only_file.h"
#include "tests/ui/main_window_fixture.h"

namespace tovrate::ui {
namespace {

using namespace controls;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Adds to the window fixture a reader for the lamp's colour. The tests act on the form and then
// look at what the base fixture recorded: led_writes for the LED requests in order, boxes for the
// message boxes. Most call BlinkTick directly, so they need not wait for the real timer.
class MainWindowIndicatorTest : public MainWindowTest {
 protected:
  TColor Lamp() const { return form->indicatorLamp->BrushColor(); }
};

TEST_F(MainWindowIndicatorTest, TickingTheBoxLightsTheLampAndLeavesTheLedToTheTimer) {
  EXPECT_EQ(Lamp(), clSilver);
  QTest::mouseClick(form->indicatorSwitch, Qt::LeftButton);
  EXPECT_EQ(Lamp(), clLime);
  // The click recolours the lamp at once, but it writes nothing to the LED. Only a tick does that.
  EXPECT_THAT(led_writes, IsEmpty()) << "the LED waits for the next tick";

  form->BlinkTick();
  EXPECT_THAT(led_writes, ElementsAre("on", "off")) << "one tick, one view: one flip";
  EXPECT_EQ(Lamp(), clLime) << "the lamp never blinks";

  QTest::mouseClick(form->indicatorSwitch, Qt::LeftButton);
  EXPECT_EQ(Lamp(), clSilver);
  // Emptied after the click, so that the list below holds the writes of the next tick alone.
  led_writes.clear();
  // With the box unticked a tick writes a single "off" instead of the "on", "off" pair.
  form->BlinkTick();
  EXPECT_THAT(led_writes, ElementsAre("off"));
}

TEST_F(MainWindowIndicatorTest, TheLedIsLeftAloneUntilTheIndicatorIsFirstSwitchedOn) {
  form->BlinkTick();
  form->BlinkTick();
  EXPECT_THAT(led_writes, IsEmpty());

  // No tick falls between these two changes. Having been switched on at all is enough to make
  // later idle ticks write "off".
  form->indicatorSwitch->SetChecked(true);
  form->indicatorSwitch->SetChecked(false);
  form->BlinkTick();
  EXPECT_THAT(led_writes, ElementsAre("off")) << "once switched on, an idle tick asks for dark";
}

// The idle tick leaves the LED alone, and the close then writes only "restore". Compare the close
// after a lit run, which writes "off" before it.
TEST_F(MainWindowIndicatorTest, ACloseBeforeTheIndicatorRanWritesNothing) {
  form->BlinkTick();
  form->show();
  form->close();
  EXPECT_THAT(led_writes, ElementsAre("restore")) << "nothing was taken, so nothing is given back";
}

// The notice of each reason why no keyboard LED can be switched: a machine
// without one hears so plainly; the others are warned, with what helps.
struct DarkLedCase {
  // Becomes the last part of the test's name and is what PrintTo writes in a failure.
  const char* name;
  indicator::DarkLedReason why;
  std::string_view text;
  const char* title;
  unsigned icon;
  // Words the notice must contain, and below them words it must not. Either list may be empty, and
  // then its loop checks nothing.
  std::vector<std::string_view> said;
  std::vector<std::string_view> unsaid;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const DarkLedCase& c, std::ostream* out) {
  *out << c.name;
}

// GoogleTest builds a new fixture object for each case, so "once a run" starts afresh for each
// reason.
class MainWindowDarkLedTest : public MainWindowIndicatorTest,
                              public ::testing::WithParamInterface<DarkLedCase> {};

TEST_P(MainWindowDarkLedTest, TheFirstSwitchOnTellsWhyOnceARun) {
  const DarkLedCase& c = GetParam();
  // Must be set before the click, because the notice is expected from the switch-on itself, not
  // from a tick.
  led_why_dark = c.why;
  QTest::mouseClick(form->indicatorSwitch, Qt::LeftButton);
  EXPECT_EQ(Lamp(), clLime);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, c.text);
  EXPECT_EQ(boxes[0].title, c.title);
  EXPECT_EQ(boxes[0].flags, c.icon);
  // The comparison with c.text holds whatever the constant says. These words pin down the wording
  // of the notice itself.
  for (const std::string_view word : c.said) {
    EXPECT_NE(boxes[0].text.find(word), std::string::npos) << word;
  }
  for (const std::string_view word : c.unsaid) {
    EXPECT_EQ(boxes[0].text.find(word), std::string::npos) << word;
  }

  // A tick, a switch off and on again, and one more tick are further occasions to tell. The count
  // of boxes must stay at 1 through them.
  form->BlinkTick();
  EXPECT_EQ(Lamp(), clLime) << "the lamp works on";
  QTest::mouseClick(form->indicatorSwitch, Qt::LeftButton);
  QTest::mouseClick(form->indicatorSwitch, Qt::LeftButton);
  form->BlinkTick();
  EXPECT_EQ(boxes.size(), 1u) << "told once a run";
}

// The lambda at the end names each test after its case, as in
// TheFirstSwitchOnTellsWhyOnceARun/NoLed. GoogleTest wants such names unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(
    Reasons, MainWindowDarkLedTest,
    ::testing::Values(DarkLedCase{"NoLed",
                                  indicator::DarkLedReason::kNoLed,
                                  kNoKeyboardLedNotice,
                                  "Tovrate - Индикатор",
                                  controls::MB_ICONINFORMATION,
                                  {"Scroll Lock", "не нашла"},
                                  {"udev", "plugdev", "X11", "logind"}},
                      DarkLedCase{"NotWritable",
                                  indicator::DarkLedReason::kNotWritable,
                                  kLedNotWritableNotice,
                                  "Tovrate - Ошибка",
                                  controls::MB_ICONWARNING,
                                  {"нашла", "udev", "plugdev"},
                                  {"Wayland", "logind"}},
                      DarkLedCase{"WaylandWithoutLogind",
                                  indicator::DarkLedReason::kWaylandWithoutLogind,
                                  kWaylandLedNotice,
                                  "Tovrate - Ошибка",
                                  controls::MB_ICONWARNING,
                                  {"Wayland", "logind", "udev", "plugdev", "X11"},
                                  {}},
                      DarkLedCase{"LogindRefused",
                                  indicator::DarkLedReason::kLogindRefused,
                                  kLogindRefusedNotice,
                                  "Tovrate - Ошибка",
                                  controls::MB_ICONWARNING,
                                  {"logind", "udev", "plugdev"},
                                  {"Wayland"}}),
    [](const ::testing::TestParamInfo<DarkLedCase>& info) { return std::string(info.param.name); });

TEST_F(MainWindowIndicatorTest, ALedThePlatformRefusesAtTheFirstTickIsToldThen) {
  QTest::mouseClick(form->indicatorSwitch, Qt::LeftButton);
  EXPECT_TRUE(boxes.empty()) << "the keyboard's LED is reached";
  // Set only after the click passed without a notice, so the refusal first shows up in the tick.
  led_why_dark = indicator::DarkLedReason::kLogindRefused;
  form->BlinkTick();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, kLogindRefusedNotice);
}

// SetChecked has the same effect on the lamp as a mouse click. Other tests here rely on that when
// they switch the indicator by code.
TEST_F(MainWindowIndicatorTest, ByCodeTheBoxRaisesItsClickToo) {
  form->indicatorSwitch->SetChecked(true);
  EXPECT_EQ(Lamp(), clLime);
  form->indicatorSwitch->SetChecked(false);
  EXPECT_EQ(Lamp(), clSilver);
}

TEST_F(MainWindowIndicatorTest, TheTimerTicksAtTheBlinkInterval) {
  EXPECT_EQ(form->blinkIntervalField->Text(), "2") << "no settings file: Blink 2";
  EXPECT_EQ(form->blinkTimer->Interval(), 2000);
  // The field counts seconds and the timer milliseconds, so 1 gives 1000. The short interval also
  // lets the wait below see a real tick within its 3000 ms.
  form->blinkIntervalField->SetValue(1);
  EXPECT_EQ(form->blinkTimer->Interval(), 1000);
  form->indicatorSwitch->SetChecked(true);
  led_writes.clear();
  // One tick writes two entries, so waiting for a size of 2 ends after the first tick, well before
  // the next one a second later.
  EXPECT_TRUE(QTest::qWaitFor([&] { return led_writes.size() >= 2; }, 3000));
  EXPECT_THAT(led_writes, ElementsAre("on", "off"));
}

TEST_F(MainWindowIndicatorTest, ANewIntervalRestartsTheCountAndTheSameOneDoesNot) {
  form->blinkIntervalField->SetValue(5);
  ASSERT_EQ(form->blinkTimer->Interval(), 5000);
  // Lets at least 200 ms of the 5000 pass. Had the change to 6 kept that elapsed time, about 5800
  // would remain and the check for more than 5900 would fail.
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->blinkTimer->RemainingTime() < 4800; }, 2000));
  form->blinkIntervalField->SetValue(6);
  EXPECT_EQ(form->blinkTimer->Interval(), 6000);
  EXPECT_GT(form->blinkTimer->RemainingTime(), 5900) << "a full new interval from the change";
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->blinkTimer->RemainingTime() < 5800; }, 2000));
  // Below 5800 by now. A restart by the SetText that follows would lift the remaining time back to
  // about 6000, above this value.
  const int running = form->blinkTimer->RemainingTime();
  form->blinkIntervalField->SetText("6");  // the same value: nothing restarts
  EXPECT_LE(form->blinkTimer->RemainingTime(), running);
}

TEST_F(MainWindowIndicatorTest, TheIntervalFieldCannotBeTypedInto) {
  int beeps = 0;
  controls::SetBeepSeam([&] { ++beeps; });
  ShowActive();
  form->blinkIntervalField->setFocus();
  // The keys go to the widget that really holds the focus, which may be a child of the field.
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "7a");
  QTest::keyClick(editor, Qt::Key_Backspace);
  // One beep for each of "7", "a" and Backspace: even a digit is refused.
  EXPECT_EQ(beeps, 3);
  EXPECT_EQ(form->blinkIntervalField->Text(), "2");

  // The arrow keys stop at the ends, 60 and 1, where the duration fields would wrap round.
  form->blinkIntervalField->SetValue(60);
  QTest::keyClick(editor, Qt::Key_Up);
  EXPECT_EQ(form->blinkIntervalField->Text(), "60");
  form->blinkIntervalField->SetValue(1);
  QTest::keyClick(editor, Qt::Key_Down);
  EXPECT_EQ(form->blinkIntervalField->Text(), "1");
  // The hook refers to the local counter, so it has to go before the function returns.
  controls::SetBeepSeam({});
}

TEST_F(MainWindowIndicatorTest, HelpBox) {
  form->indicatorHelpButton->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Новая функция!");
  EXPECT_EQ(boxes[0].flags, controls::MB_ICONINFORMATION);
  // Searching backwards from position 0 can match only at the very start, so this tests how the
  // text begins.
  EXPECT_EQ(boxes[0].text.rfind("Новая функция программы - индикатор работы", 0), 0u);
}

TEST_F(MainWindowIndicatorTest, CloseSwitchesTheLedOffFirstAndGivesItBack) {
  form->indicatorSwitch->SetChecked(true);
  form->BlinkTick();
  // Drops what the tick wrote, leaving the close's own writes and their order to be checked.
  led_writes.clear();
  form->show();
  form->close();
  EXPECT_THAT(led_writes, ElementsAre("off", "restore"));
}

TEST_F(MainWindowIndicatorTest, CloseSwitchesTheLedOffEvenWhenTheStoreFails) {
  const std::string folder = settings_folder.Path("");
  if (!MakeReadOnly(folder)) {
    GTEST_SKIP() << "cannot make a read-only folder here";
  }
  form->indicatorSwitch->SetChecked(true);
  form->show();
  form->close();
  // Undone before the checks, since a failing ASSERT_EQ returns early and would leave the folder
  // read-only.
  UndoReadOnly(folder);
  // No "restore" follows, for the failed store keeps the window open and the LED is not given back
  // yet.
  EXPECT_THAT(led_writes, ElementsAre("off"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(form->isVisible());
}

TEST_F(MainWindowIndicatorTest, ExitButtonLeavesTheLedAsTheLastTickLeftIt) {
  form->indicatorSwitch->SetChecked(true);
  form->BlinkTick();
  form->exitButton->click();
  // The writes are checked after both the exit click and the end of the application object, so
  // neither may add "off" or "restore". The pair before "abandon" comes from the tick.
  application.reset();
  EXPECT_THAT(led_writes, ElementsAre("on", "off", "abandon"));
}

}  // namespace
}  // namespace tovrate::ui
