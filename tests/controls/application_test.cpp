// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// TApplication and the form's life: creation, the show command, the close
// and Terminate.
#include "controls/application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/errors.h"
#include "controls/application_style.h"
#include "controls/font.h"
#include "controls/form.h"
#include "controls/message_box.h"

namespace tovrate::controls {
namespace {

using Box = std::shared_ptr<MessageBoxRequest>;

// Declared ahead of the class because the creation handler compares the global pointer with this,
// so Form1 must already be in scope. CreateForm fills the pointer for the tests that pass it, and
// TearDown clears it again so that no test starts with the address of a destroyed form.
class TestForm;
TestForm* Form1 = nullptr;

// A form whose creation handler records what it saw and may fail halfway.
class TestForm : public TForm {
 public:
  // Static because the handler runs inside CreateForm, before a test holds a form on which it
  // could set a member. The value outlives each form, so SetUp resets it for every test.
  static inline bool fail_on_create = false;

  // Only installs the handlers. OnCreate has to run after construction, once CreateForm has stored
  // the reference, or global_set_before_create would end up false.
  TestForm() : TForm(QStringLiteral("Form1")) {
    SetClientWidth(295);
    SetClientHeight(409);
    OnCreate = [this] {
      global_set_before_create = Form1 == this;
      // Throwing here skips the assignment below, so a false create_finished proves that the
      // handler stopped halfway.
      if (fail_on_create) {
        throw Exception("Not enough timers available");
      }
      create_finished = true;
    };
    // Counts and records before it may throw, so a failing close is counted too. The action is
    // noted as it was handed in, and the handler never changes it.
    OnClose = [this](TCloseAction& action) {
      ++closes;
      action_seen = action;
      if (fail_on_close) {
        throw Exception("Unable to write to /ro/Project1.ini");
      }
    };
  }

  bool global_set_before_create = false;
  bool create_finished = false;
  bool fail_on_close = false;
  int closes = 0;
  // Starts at a value other than the caHide the close test expects, so a handler that never ran
  // cannot pass for one that did.
  TCloseAction action_seen = TCloseAction::caNone;
};

// Holds one initialized application per test and collects the text of its message boxes. Tests
// create the form through the application first and then act on it from inside the event loop with
// RunWith.
class ApplicationLife : public ::testing::Test {
 protected:
  void SetUp() override {
    qunsetenv("TOVRATE_SHOW");
    TestForm::fail_on_create = false;
    // Takes the place of a real box: the text is kept and the request answered at once, so an
    // error raised in a handler does not wait for a user. It is in place before the application
    // exists.
    SetMessageBoxSeam([this](const Box& box) {
      boxes.push_back(box->Text());
      box->Answer();
    });
    application = std::make_unique<TApplication>();
    application->Initialize();
    application->SetTitle("MIRDANE Tovrate v2.2");
  }
  // The application goes first because it destroys its forms, after which Form1 would dangle. The
  // seam is removed as well, since its lambda captures this fixture.
  void TearDown() override {
    application.reset();
    Form1 = nullptr;
    SetMessageBoxSeam({});
    qunsetenv("TOVRATE_SHOW");
  }

  // Runs the event loop with `script` as its first event; a test that never
  // terminates fails instead of hanging.
  void RunWith(std::function<void()> script) {
    // A zero timer fires only once events are processed, so the script runs inside Run and not
    // here.
    QTimer::singleShot(0, std::move(script));
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [this] {
      ADD_FAILURE() << "the event loop did not end";
      application->Terminate();
    });
    // The guard is local, so it is destroyed when Run returns and cannot fire during a later test.
    // The limit is 20 seconds.
    guard.start(20000);
    application->Run();
  }

  std::vector<std::string> boxes;
  std::unique_ptr<TApplication> application;
};

TEST_F(ApplicationLife, IsTheGlobalApplicationAndSetsTheHintDelayAndTheFont) {
  EXPECT_EQ(Application, application.get());
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), kHintPauseMs);
  // With this Qt setting off, hiding the last window does not by itself end the event loop.
  EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
  // A control made before it takes its own font starts in the window's.
  EXPECT_EQ(QApplication::font(), QtFont(WindowFont()));
  // The title is not Qt's display name, which would be appended to the
  // title of every window.
  EXPECT_TRUE(QGuiApplication::applicationDisplayName() != QStringLiteral("MIRDANE Tovrate v2.2"));
}

TEST_F(ApplicationLife, CreateFormStoresTheReferenceBeforeTheCreationHandler) {
  application->CreateForm(Form1);
  ASSERT_NE(Form1, nullptr);
  EXPECT_TRUE(Form1->global_set_before_create);
  EXPECT_TRUE(Form1->create_finished);
  EXPECT_EQ(application->MainForm(), Form1);
  EXPECT_FALSE(Form1->isVisible());  // shown only by Run
  EXPECT_TRUE(boxes.empty());

  // A second form is not the main form.
  TestForm* other = nullptr;
  application->CreateForm(other);
  EXPECT_EQ(application->MainForm(), Form1);
}

TEST_F(ApplicationLife, FailingCreationHandlerIsShownAndTheWindowStillOpens) {
  TestForm::fail_on_create = true;
  application->CreateForm(Form1);
  EXPECT_FALSE(Form1->create_finished);
  // The exception text has no full stop but the box text ends in one, so the stop is added on the
  // way to the box.
  EXPECT_EQ(boxes, std::vector<std::string>{"Not enough timers available."});
  EXPECT_EQ(application->MainForm(), Form1);
  RunWith([this] {
    EXPECT_TRUE(Form1->isVisible());
    application->Terminate();
  });
}

TEST_F(ApplicationLife, TheCloseRunsTheHandlerHidesAndEndsTheProgram) {
  application->CreateForm(Form1);
  // Nothing here calls Terminate: the close alone must end the loop, or the guard timer reports a
  // failure.
  RunWith([] { Form1->Close(); });
  EXPECT_EQ(Form1->closes, 1);
  EXPECT_EQ(Form1->action_seen, TCloseAction::caHide);
  EXPECT_FALSE(Form1->isVisible());
  EXPECT_TRUE(application->Terminated());
}

TEST_F(ApplicationLife, FailingCloseHandlerKeepsTheWindowOpenAndTerminateStillEnds) {
  application->CreateForm(Form1);
  Form1->fail_on_close = true;
  RunWith([this] {
    Form1->Close();
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_FALSE(application->Terminated());
    Form1->Close();  // fails again, the same way
    EXPECT_TRUE(Form1->isVisible());
    application->Terminate();
  });
  EXPECT_EQ(Form1->closes, 2);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Unable to write to /ro/Project1.ini.",
                                             "Unable to write to /ro/Project1.ini."}));
}

TEST_F(ApplicationLife, TerminateRunsNoCloseHandler) {
  application->CreateForm(Form1);
  int closes = 0;
  // Replaces the handler from the constructor. The counter is a local captured by reference, which
  // holds because the form is destroyed below, before the test returns.
  Form1->OnClose = [&](TCloseAction&) { ++closes; };
  RunWith([this] { application->Terminate(); });
  EXPECT_EQ(closes, 0);
  application.reset();  // destroys the form, still without a close
  EXPECT_EQ(closes, 0);
}

TEST_F(ApplicationLife, TerminateEndsABoxThatIsStillWaiting) {
  application->CreateForm(Form1);
  SetMessageBoxSeam([](const Box&) {});  // nobody answers
  bool returned = false;
  RunWith([&] {
    // Has to be queued before the box opens, because ShowMessageBox does not return while it
    // waits. The timer then fires during that wait, and the flag shows that control came back to
    // the caller.
    QTimer::singleShot(0, [this] { application->Terminate(); });
    ShowMessageBox("help", "Tovrate - Справка", MB_ICONINFORMATION);
    returned = true;
  });
  EXPECT_TRUE(returned);
}

TEST_F(ApplicationLife, ShowCommandPicksTheFirstWindowState) {
  struct Case {
    const char* command;
    TWindowState state;
  };
  for (const Case& c :
       {Case{"maximized", TWindowState::wsMaximized}, Case{"minimized", TWindowState::wsMinimized},
        Case{"", TWindowState::wsNormal}}) {
    SCOPED_TRACE(testing::Message() << "TOVRATE_SHOW=\"" << c.command << '"');
    // Each case needs a new application, since the show command applies to the first window. The
    // variable is set after Initialize and before CreateForm, so it must not be read earlier than
    // that.
    TApplication app;
    app.Initialize();
    qputenv("TOVRATE_SHOW", c.command);
    TestForm* form = nullptr;
    app.CreateForm(form);
    QTimer::singleShot(0, [&] { app.Terminate(); });
    app.Run();
    EXPECT_EQ(form->WindowState(), c.state);
    EXPECT_TRUE(form->isVisible());
    // The maximised size may arrive with a later event, hence the wait. The other two states keep
    // the designed client width of 295.
    if (c.state == TWindowState::wsMaximized) {
      // The work area of the offscreen screen is larger than the layout.
      EXPECT_TRUE(QTest::qWaitFor([&] { return form->ClientWidth() > 295; }));
    } else {
      EXPECT_EQ(form->ClientWidth(), 295);
    }
  }
}

TEST_F(ApplicationLife, TerminateBeforeRunShowsTheWindowAndReturns) {
  application->CreateForm(Form1);
  // The request must be remembered until Run, which still shows the form but then returns without
  // running the close handler.
  application->Terminate();
  application->Run();
  EXPECT_TRUE(Form1->isVisible());
  EXPECT_EQ(Form1->closes, 0);
}

}  // namespace
}  // namespace tovrate::controls
