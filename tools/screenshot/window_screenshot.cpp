// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// window_screenshot TITLE OUT.png [SECONDS]: waits until a top-level window
// titled TITLE is shown on the X display, and saves a picture of it, frame
// included, once what it shows has settled.
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/screenshot/top_level_window.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s TITLE OUT.png [SECONDS]\n", argv[0]);
    return 2;
  }
  const std::string title = argv[1];
  const int seconds = argc > 3 ? std::atoi(argv[3]) : 20;
  QGuiApplication app(argc, argv);
  QDeadlineTimer deadline(seconds * 1000);
  unsigned long window = 0;
  while (window == 0 && !deadline.hasExpired()) {
    window = tovrate::tools::FindTopLevelWindow(title);
    if (window == 0) {
      QThread::msleep(50);  // polling another program's windows
    }
  }
  if (window == 0) {
    std::fprintf(stderr, "no window titled \"%s\"\n", title.c_str());
    return 1;
  }
  // The picture has settled when two grabs a moment apart are the same.
  QImage last, shot;
  while (!deadline.hasExpired()) {
    shot = QGuiApplication::primaryScreen()->grabWindow(static_cast<WId>(window)).toImage();
    if (!shot.isNull() && shot == last) {
      break;
    }
    last = shot;
    QThread::msleep(150);
  }
  if (shot.isNull() || !shot.save(QString::fromLocal8Bit(argv[2]))) {
    std::fprintf(stderr, "could not save %s\n", argv[2]);
    return 1;
  }
  return 0;
}
