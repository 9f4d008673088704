// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The program's own boxes and the default error box, answered through the
// message box seam while their callers wait in the event loop.
#include "controls/message_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "base/errors.h"
#include "controls/application.h"
#include "controls/event_boundary.h"
#include "controls/timer.h"

namespace tovrate::controls {
namespace {

using Box = std::shared_ptr<MessageBoxRequest>;

// Each test installs a seam that receives the request of every box shown, looks at it and answers
// it, at once or later from the event loop; ShowMessageBox returns to its caller only after the
// answer. The seam is cleared after each test because the installed lambdas mostly capture locals
// of the test body by reference, and a later box would otherwise call into a dead frame.
class MessageBoxes : public ::testing::Test {
 protected:
  void TearDown() override { SetMessageBoxSeam({}); }
};

TEST_F(MessageBoxes, TimersTickWhileAHandlerWaitsForItsBox) {
  // Shared ownership lets the test question the request after the box has closed and
  // ShowMessageBox has returned.
  Box waiting;
  SetMessageBoxSeam([&](const Box& box) { waiting = box; });  // answered later
  TTimer timer(nullptr, QStringLiteral("Timer1"));
  timer.SetInterval(10);
  int ticks_while_open = 0;
  timer.OnTimer = [&] {
    ASSERT_TRUE(waiting);
    // The open check comes first, so a tick after the answer is not counted and the total stays at
    // exactly 3.
    if (waiting->IsOpen() && ++ticks_while_open == 3) {
      waiting->Answer();
    }
  };
  // This call returns only because the third tick answers the box; if the wait held timers back,
  // the test would hang here.
  ShowMessageBox("Длина фильма равна 0!", "Tovrate - Ошибка", MB_ICONWARNING);
  EXPECT_EQ(ticks_while_open, 3);
  EXPECT_FALSE(waiting->IsOpen());
  // A closed request has no window any more, so whatever a test wants from the widget must be read
  // before the answer.
  EXPECT_EQ(waiting->Window(), nullptr);
}

// While the first box waits, a button of the window is pressed; its handler
// opens a second box above the first and goes on when that one closes, while
// the first caller still waits for its own box.
TEST_F(MessageBoxes, WindowStaysUsableAndASecondBoxOpensAboveTheFirst) {
  QWidget window;
  QPushButton button(QStringLiteral("Справка"), &window);
  window.show();
  std::vector<std::string> opened;
  Box first;
  bool second_returned = false;
  QObject::connect(&button, &QPushButton::clicked, [&] {
    ShowMessageBox("second", "Tovrate - Справка", MB_ICONINFORMATION | MB_TOPMOST);
    second_returned = true;
    EXPECT_TRUE(first->IsOpen());
    // The first box is answered nowhere else, so the outer call cannot return before the nested
    // one has.
    first->Answer();
  });
  SetMessageBoxSeam([&](const Box& box) {
    opened.push_back(box->Text());
    if (box->Text() == "first") {
      first = box;
      // The click is queued for the event loop, so it arrives while the first caller is already
      // waiting; clicking right here would open the second box from inside the seam.
      QTimer::singleShot(0, &button, [&] { QTest::mouseClick(&button, Qt::LeftButton); });
    } else {
      box->Answer();
    }
  });
  ShowMessageBox("first", "Tovrate - Справка", MB_ICONINFORMATION | MB_TOPMOST);
  EXPECT_TRUE(second_returned);
  EXPECT_EQ(opened, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MessageBoxes, OwnBoxIsOwnedByNoWindowAndShowsItsFlags) {
  QWidget window;
  window.show();
  // Proves that the seam ran, since the expectations inside it would otherwise be skipped without
  // a failure.
  bool seen = false;
  SetMessageBoxSeam([&](const Box& box) {
    seen = true;
    EXPECT_EQ(box->Text(), "Передаю приветы:\r\r - one\r\rИ всем!");
    EXPECT_EQ(box->Title(), "Tovrate - Справка");
    EXPECT_EQ(box->Flags(), MB_ICONINFORMATION | MB_TOPMOST);
    auto* shown = qobject_cast<QMessageBox*>(box->Window());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->parentWidget(), nullptr);
    EXPECT_EQ(shown->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(shown->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(shown->icon(), QMessageBox::Information);
    // The request keeps the carriage returns as passed, while the widget gets a line feed for each
    // of them.
    EXPECT_EQ(shown->text(), QStringLiteral("Передаю приветы:\n\n - one\n\nИ всем!"));
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("Tovrate - Справка"));
    EXPECT_EQ(shown->buttons().size(), 1);
    box->Answer();
  });
  ShowMessageBox("Передаю приветы:\r\r - one\r\rИ всем!", "Tovrate - Справка",
                 MB_ICONINFORMATION | MB_TOPMOST);
  EXPECT_TRUE(seen);

  // The second seam replaces the first and covers the other branch: without MB_TOPMOST the
  // stay-on-top hint must be absent.
  SetMessageBoxSeam([&](const Box& box) {
    auto* shown = qobject_cast<QMessageBox*>(box->Window());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->icon(), QMessageBox::Warning);
    EXPECT_FALSE(shown->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    box->Answer();
  });
  ShowMessageBox("x", "Tovrate - Ошибка", MB_ICONWARNING);
}

// The default error box, as the application shows an error that escaped a
// handler.
class ErrorBox : public MessageBoxes {
 protected:
  void SetUp() override {
    application.Initialize();
    application.SetTitle("MIRDANE Tovrate v2.2");
  }

  TApplication application;
};

TEST_F(ErrorBox, ShowsTheMessageWithTheFullStopRuleTitleAndIcon) {
  struct Case {
    std::string message, text;
  };
  // A full stop is added when the last byte sorts after "." (0x2E): "2" is 0x32 and gets one, ")"
  // is 0x29 and does not. The Cyrillic ending is a UTF-8 byte above 0x7F, so it gets one too, and
  // an empty message stays empty.
  const Case cases[] = {
      {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
      {"Unable to write to /x/y.ini", "Unable to write to /x/y.ini."},
      {"I/O error 32", "I/O error 32."},  // a digit sorts after "."
      {"Ошибка", "Ошибка."},
      {"Done.", "Done."},
      {"(x)", "(x)"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.message << '"');
    std::vector<Box> boxes;
    // Set anew for each case because the lambda refers to the `boxes` of this pass.
    SetMessageBoxSeam([&](const Box& box) {
      boxes.push_back(box);
      box->Answer();
    });
    // The error is shown and answered inside RunGuarded, which then returns false, so the box can
    // be checked on the next line.
    EXPECT_FALSE(RunGuarded([&] { throw Exception(c.message); }));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->Text(), c.text);
    EXPECT_EQ(boxes[0]->Title(), "MIRDANE Tovrate v2.2");
    EXPECT_EQ(boxes[0]->Flags(), MB_ICONERROR);
  }
}

TEST_F(ErrorBox, IsModalToTheProgramAndGivesActivationAndFocusBack) {
  QWidget window;
  auto* first = new QLineEdit(&window);
  auto* second = new QLineEdit(&window);
  second->move(0, 30);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  // The focus goes to the second field, not the first, so that focus merely falling to the
  // window's first child cannot pass for a restored one.
  second->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), second);

  bool modal = false;
  SetMessageBoxSeam([&](const Box& box) {
    auto* shown = qobject_cast<QMessageBox*>(box->Window());
    ASSERT_NE(shown, nullptr);
    // Modality is recorded while the box is open, as no modal widget is left once it is answered.
    modal = shown->windowModality() == Qt::ApplicationModal &&
            QApplication::activeModalWidget() == shown;
    EXPECT_EQ(shown->icon(), QMessageBox::Critical);
    // Let the box take the activation and the focus before it is answered.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == shown; }));
    box->Answer();
  });
  RunGuarded([] { throw EConvertError::InvalidFloat("abc"); });
  EXPECT_TRUE(modal);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // Activation comes back through window system events, so the check waits for it instead of
  // testing once.
  EXPECT_TRUE(QTest::qWaitFor([&] {
    return QApplication::activeWindow() == &window && QApplication::focusWidget() == second;
  }));
  EXPECT_NE(QApplication::focusWidget(), first);
}

TEST_F(MessageBoxes, CtrlCCopiesTitleTextAndButtons) {
  // Emptied first so that text left by an earlier test cannot satisfy the comparison.
  QGuiApplication::clipboard()->clear();
  SetMessageBoxSeam([](const Box& box) {
    QWidget* window = box->Window();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The key goes to the focused child, as a real press would, or to the box itself when nothing
    // in it has the focus.
    QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : window;
    QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
    box->Answer();
  });
  ShowMessageBox("Длина фильма\rравна 0!", "Tovrate - Ошибка", MB_ICONWARNING);
  // The carriage return inside the message is copied as a line feed, like the one shown in the
  // box.
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            "---------------------------\n"
            "Tovrate - Ошибка\n"
            "---------------------------\n"
            "Длина фильма\nравна 0!\n"
            "---------------------------\n"
            "OK\n"
            "---------------------------\n");
}

TEST_F(MessageBoxes, BoxIsAtLeastAsWideAsItsTitle) {
  // The title is long and the message a single letter, so only the title can account for the
  // width.
  const std::string title = "Секретная зона - GREETZZZ - Секретная зона - GREETZZZ";
  int width = 0;
  SetMessageBoxSeam([&](const Box& box) {
    // Read before the answer, while the request still has its window.
    width = box->Window()->width();
    box->Answer();
  });
  ShowMessageBox("x", title, MB_ICONINFORMATION);
  // A bold title beside a caption bar's icon and buttons, 100 px at least.
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  EXPECT_GE(width, QFontMetrics(font).horizontalAdvance(QString::fromStdString(title)) + 100);
}

}  // namespace
}  // namespace tovrate::controls
