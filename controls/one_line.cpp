// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/one_line.h"

#include <QLineEdit>
#include <QValidator>

namespace tovrate::controls {

namespace {

qsizetype FirstLineEnd(const QString& text, qsizetype from) {
  for (qsizetype i = from; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      return i;
    }
  }
  return -1;
}

// Qt lets a validator change the text of every edit before it is taken. The
// fields hold no line end before an edit, so a line end lies in what was
// just put in, which ends at the cursor: the part from the line end to the
// cursor goes. A line end after the cursor (a text set whole) ends the text.
class OneLineValidator : public QValidator {
 public:
  using QValidator::QValidator;

  State validate(QString& input, int& pos) const override {
    const qsizetype line_end = FirstLineEnd(input, 0);
    if (line_end < 0) {
      return Acceptable;
    }
    if (pos > line_end) {
      input.remove(line_end, pos - line_end);
      pos = static_cast<int>(line_end);
    }
    if (const qsizetype rest = FirstLineEnd(input, pos); rest >= 0) {
      input.truncate(rest);
    }
    return Acceptable;
  }
};

}  // namespace

void KeepToOneLine(QLineEdit& editor) {
  editor.setValidator(new OneLineValidator(&editor));
}

}  // namespace tovrate::controls
