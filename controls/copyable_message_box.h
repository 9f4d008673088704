// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The Qt box behind the program's boxes: Ctrl+C copies its title, text and
// buttons as a plain-text block, and it is at least as wide as its title
// needs in the caption bar.
#pragma once

#include <QMessageBox>

namespace tovrate::controls {

class CopyableMessageBox : public QMessageBox {
  Q_OBJECT

 public:
  // The block that Ctrl+C copies: the title, the text and the buttons'
  // captions, each between dashed lines.
  QString PlainText() const;
  // The width the caption bar needs to show the title whole.
  int TitleWidth() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // Qt fixes the box's size as it shows it; the title's width is added then.
  void showEvent(QShowEvent* event) override;
};

}  // namespace tovrate::controls
