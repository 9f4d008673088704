// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// GoogleTest entry for tests that need a QApplication. Tests drive widgets
// with QTest's key and mouse functions and wait with QTest::qWaitFor.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  // Window tests run offscreen unless told otherwise; the build also runs
  // the program to list its tests, where no display need exist.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
