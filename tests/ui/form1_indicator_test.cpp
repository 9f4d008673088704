// The Scroll Lock indicator as the window drives it: the lamp, the blink
// timer and the keyboard LED, through a recording LED.
#include <gmock/gmock.h>

#include "controls/beep.h"
#include "form1_fixture.h"
#include "tests/support/read_only_file.h"

namespace tovrate::ui {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the form's box, interval field and buttons, and compares the lamp's colour and the list
// of LED writes with what each step should cause. The box changes the lamp at once, while the LED
// is written by the timer's tick, which most tests call directly to avoid waiting. Writes pile up
// in led_writes, so a test clears it before the step it wants to see alone. The closing tests
// check the order of the last writes, which differs between a normal close, a failed store and the
// exit button.
class Form1IndicatorTest : public Form1Test {
 protected:
  TColor Lamp() const { return form->Shape1->BrushColor(); }
};

TEST_F(Form1IndicatorTest, TickingTheBoxLightsTheLampAndLeavesTheLedToTheTimer) {
  EXPECT_EQ(Lamp(), clSilver);
  QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
  EXPECT_EQ(Lamp(), clLime);
  EXPECT_THAT(led_writes, IsEmpty()) << "the LED waits for the next tick";

  form->Timer1Timer();
  EXPECT_THAT(led_writes, ElementsAre("on", "off")) << "one tick, one view: one flip";
  EXPECT_EQ(Lamp(), clLime) << "the lamp never blinks";

  QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
  EXPECT_EQ(Lamp(), clSilver);
  led_writes.clear();
  form->Timer1Timer();
  // With the box clear a tick writes a plain "off" and no flip.
  EXPECT_THAT(led_writes, ElementsAre("off"));
}

TEST_F(Form1IndicatorTest, ByCodeTheBoxRaisesItsClickToo) {
  form->CheckBox1->SetChecked(true);
  EXPECT_EQ(Lamp(), clLime);
  form->CheckBox1->SetChecked(false);
  EXPECT_EQ(Lamp(), clSilver);
}

TEST_F(Form1IndicatorTest, TheTimerTicksAtTheBlinkInterval) {
  EXPECT_EQ(form->SpinEdit4->Text(), "2") << "no settings file: Blink 2";
  // The field is in seconds and the timer in milliseconds: 2 gives 2000.
  EXPECT_EQ(form->Timer1->Interval(), 2000);
  form->SpinEdit4->SetValue(1);
  EXPECT_EQ(form->Timer1->Interval(), 1000);
  form->CheckBox1->SetChecked(true);
  led_writes.clear();
  // Here the real timer has to fire: at 1000 ms one tick fits well within the 3 seconds allowed.
  EXPECT_TRUE(QTest::qWaitFor([&] { return led_writes.size() >= 2; }, 3000));
  EXPECT_THAT(led_writes, ElementsAre("on", "off"));
}

TEST_F(Form1IndicatorTest, ANewIntervalRestartsTheCountAndTheSameOneDoesNot) {
  form->SpinEdit4->SetValue(5);
  ASSERT_EQ(form->Timer1->Interval(), 5000);
  // Lets over 200 ms of the count pass, so that a restart can be told from a count that merely
  // goes on.
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->Timer1->RemainingTime() < 4800; }, 2000));
  form->SpinEdit4->SetValue(6);
  EXPECT_EQ(form->Timer1->Interval(), 6000);
  EXPECT_GT(form->Timer1->RemainingTime(), 5900) << "a full new interval from the change";
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->Timer1->RemainingTime() < 5800; }, 2000));
  const int running = form->Timer1->RemainingTime();
  form->SpinEdit4->SetText("6");  // the same value: nothing restarts
  // A restart would put the remaining time back near 6000, above the value read just before.
  EXPECT_LE(form->Timer1->RemainingTime(), running);
}

TEST_F(Form1IndicatorTest, TheIntervalFieldCannotBeTypedInto) {
  int beeps = 0;
  controls::SetBeepSeam([&] { ++beeps; });
  ShowActive();
  form->SpinEdit4->setFocus();
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, "7a");
  QTest::keyClick(editor, Qt::Key_Backspace);
  // One beep for each refused key: "7", "a" and Backspace.
  EXPECT_EQ(beeps, 3);
  EXPECT_EQ(form->SpinEdit4->Text(), "2");

  form->SpinEdit4->SetValue(60);
  QTest::keyClick(editor, Qt::Key_Up);
  EXPECT_EQ(form->SpinEdit4->Text(), "60");
  form->SpinEdit4->SetValue(1);
  QTest::keyClick(editor, Qt::Key_Down);
  EXPECT_EQ(form->SpinEdit4->Text(), "1");
  // The seam's function refers to the local counter, so it must be removed before the test
  // returns.
  controls::SetBeepSeam({});
}

TEST_F(Form1IndicatorTest, HelpBox) {
  form->Button5->click();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, "Новая функция!");
  EXPECT_EQ(boxes[0].flags, controls::MB_ICONINFORMATION);
  // rfind with position 0 matches only at the start, so this checks how the text begins.
  EXPECT_EQ(boxes[0].text.rfind("Новая функция программы - индикатор работы", 0), 0u);
}

TEST_F(Form1IndicatorTest, CloseSwitchesTheLedOffFirstAndGivesItBack) {
  form->CheckBox1->SetChecked(true);
  form->Timer1Timer();
  led_writes.clear();
  form->show();
  form->close();
  EXPECT_THAT(led_writes, ElementsAre("off", "restore"));
}

TEST_F(Form1IndicatorTest, CloseSwitchesTheLedOffEvenWhenTheStoreFails) {
  const std::string folder = settings_folder.Path("");
  if (!MakeReadOnly(folder)) {
    GTEST_SKIP() << "cannot make a read-only folder here";
  }
  form->show();
  form->close();
  // Undone before the checks, so that the fixture can remove the folder whatever they find.
  UndoReadOnly(folder);
  // There is no "restore" here: the store failed, the window stays open and the LED is still in
  // use.
  EXPECT_THAT(led_writes, ElementsAre("off"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(form->isVisible());
}

TEST_F(Form1IndicatorTest, ExitButtonLeavesTheLedAsTheLastTickLeftIt) {
  form->CheckBox1->SetChecked(true);
  form->Timer1Timer();
  form->Button3->click();
  // Ends the application before the check, so that writes made during its teardown are counted
  // too.
  application.reset();
  EXPECT_THAT(led_writes, ElementsAre("on", "off", "abandon"));
}

}  // namespace
}  // namespace tovrate::ui
