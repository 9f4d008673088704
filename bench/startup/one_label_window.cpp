// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// A floor of the start-up benchmark: the empty window with one Cyrillic
// label, which pays for the font database and the first shaped text.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("one label");
  window.setFixedSize(295, 409);
  QLabel label(QString::fromUtf8("Длина (ЧЧ:ММ:СС):"), &window);
  label.move(16, 90);
  window.show();
  return app.exec();
}
