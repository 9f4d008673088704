// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Files dropped onto a window: the control under the drop point, handlers
// queued after the drop, and controls made after the window took part.
#include "controls/file_drops.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>
#include <memory>
#include <stdexcept>

#include "controls/event_boundary.h"

namespace tovrate::controls {
namespace {

// Sends made-up drag and drop events to widgets and checks which path and which control the
// registered handler receives. Drop only delivers the events; the handler's call is queued, so a
// test has to run sendPostedEvents before it looks at `paths` and `targets`, which are filled in
// step.
class FileDropsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(200, 100);
    // Child positions are relative to the parent: the label covers x 20 to 69 and y 30 to 49 of
    // the window, so a drop at (25, 35) hits it, while (90, 80) hits just the group.
    group->setGeometry(10, 10, 100, 80);
    label->setGeometry(10, 20, 50, 20);
    AcceptFileDrops(window, [this](const std::string& path, QWidget& onto) {
      paths.push_back(path);
      targets.push_back(&onto);
    });
    data.setUrls({QUrl::fromLocalFile("/films/Фильм 1.avi")});
    // The text is what an edit box would insert if it handled the drop itself.
    data.setText("file:///films/Фильм 1.avi");
  }
  // A test's sink may refer to its local variables, so it must not outlast the test.
  void TearDown() override { SetExceptionSink({}); }

  // Drags the file over `target` at `at` and drops it there; whether the
  // drop was taken.
  bool Drop(QWidget* target, QPoint at) {
    // A drop is preceded by a drag entering, and both must be accepted. The position is in the
    // coordinates of `target`.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return enter.isAccepted() && drop.isAccepted();
  }

  QWidget window;
  // Qt's parent owns the child, so nothing is deleted by hand. The order of these members matters,
  // as each parent must exist before its child.
  QGroupBox* group = new QGroupBox(&window);
  QLabel* label = new QLabel(group);
  QMimeData data;
  std::vector<std::string> paths;
  std::vector<QWidget*> targets;
};

TEST_F(FileDropsTest, TheHandlerGetsThePathAndTheControlUnderTheDropOnceTheDropIsOver) {
  const struct {
    const char* where;
    QPoint at;
    QWidget* onto;
  } cases[] = {
      {"the label in the group", {25, 35}, label},
      {"the group beside the label", {90, 80}, group},
      {"the window beside the group", {150, 50}, &window},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    paths.clear();
    targets.clear();
    ASSERT_TRUE(Drop(&window, c.at));
    EXPECT_TRUE(paths.empty()) << "the handler runs after the drop";
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0], "/films/Фильм 1.avi");
    EXPECT_EQ(targets[0], c.onto);
  }
}

TEST_F(FileDropsTest, AnEditBoxMadeLaterTakesNoFileAsText) {
  // Made after AcceptFileDrops ran in SetUp, so it is covered only if later children are picked up
  // too.
  auto* edit = new QLineEdit(group);
  edit->setGeometry(10, 50, 80, 20);
  ASSERT_TRUE(Drop(edit, {3, 3}));
  EXPECT_EQ(edit->text().toStdString(), "");
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0], edit);
}

TEST_F(FileDropsTest, AnErrorOfTheHandlerGoesToTheEventBoundary) {
  std::vector<std::string> errors;
  SetExceptionSink([&](const std::exception& error) { errors.emplace_back(error.what()); });
  QWidget other;
  AcceptFileDrops(other, [](const std::string&, QWidget&) { throw std::runtime_error("no film"); });
  ASSERT_TRUE(Drop(&other, {3, 3}));
  // The handler throws in here; the exception must end in the sink, as it may not travel through
  // Qt's event delivery.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(errors, std::vector<std::string>{"no film"});
}

}  // namespace
}  // namespace tovrate::controls
