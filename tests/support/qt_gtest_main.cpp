// GoogleTest entry for tests that need a QApplication. Tests drive widgets
// with QTest's key and mouse functions and wait with QTest::qWaitFor.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
