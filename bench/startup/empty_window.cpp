// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The baseline of the start-up benchmark: a minimal Qt Widgets program that
// only shows an empty window of the main window's size.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("baseline");
  window.setFixedSize(295, 409);
  window.show();
  return app.exec();
}
