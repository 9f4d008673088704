// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The static text label.
#pragma once

#include <QFont>
#include <QLabel>
#include <QSize>
#include <QString>
#include <string>

#include "controls/control.h"
#include "controls/events.h"

namespace tovrate::controls {

// The horizontal placement of a label's text within its bounds.
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// Static text that cannot take the focus, drawn from the top of its bounds.
// With automatic sizing (on at first) the label sizes itself to its text;
// with word wrap it keeps its width and takes the height of the wrapped
// text; SetBounds and SetFont size an automatically sized label to its
// text again. A left press and release inside it raises OnClick.
class TLabel : public TControl<QLabel, WithFont> {
  Q_OBJECT

 public:
  // An empty label inside `parent`, with objectName `name`.
  TLabel(QWidget* parent, const QString& name);

  // The caption, UTF-8.
  std::string Caption() const;
  void SetCaption(const std::string& caption);

  // Automatic sizing: on, the label takes the size of its text (lines
  // broken only where the caption breaks them); off, it keeps its bounds.
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool auto_size);

  // A transparent label paints no background, so what lies beneath shows
  // through; otherwise it fills its bounds with its parent's colour.
  bool Transparent() const { return !autoFillBackground(); }
  void SetTransparent(bool transparent);

  // Word wrap breaks the caption into lines at the label's width.
  bool WordWrap() const { return wordWrap(); }
  void SetWordWrap(bool word_wrap);

  // Sets the horizontal placement of the text (left at first).
  void SetAlignment(TAlignment alignment);

  // Raised through the event boundary when the left button is pressed and
  // released inside the label.
  TNotifyEvent OnClick;

 protected:
  // New bounds and a font change resize an automatically sized label.
  void BoundsSet() override;
  void changeEvent(QEvent* event) override;
  // Every press is taken; a left release inside after a left press clicks.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Gives an automatically sized label the size of its text.
  void AdjustBounds();
  // The size of the caption's lines in the label's font.
  QSize TextSize() const;

  bool auto_size_ = true;
  bool pressed_ = false;  // the left button went down inside the label
  // The last caption and font measured, and their size: new bounds keep the
  // size without shaping the text again.
  QString measured_text_;
  QFont measured_font_;
  QSize measured_size_;
};

}  // namespace tovrate::controls
