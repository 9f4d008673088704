// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/label.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <algorithm>

#include "controls/event_boundary.h"

namespace tovrate::controls {

TLabel::TLabel(QWidget* parent, const QString& name) : TControl(parent, name) {
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setFocusPolicy(Qt::NoFocus);
  setAutoFillBackground(true);
  AdjustBounds();
}

void TLabel::BoundsSet() {
  AdjustBounds();
}

std::string TLabel::Caption() const {
  return text().toStdString();
}

void TLabel::SetCaption(const std::string& caption) {
  const QString text = QString::fromStdString(caption);
  if (text == this->text()) {
    return;  // the disc label is set every 100 ms, mostly to what it shows
  }
  setText(text);
  AdjustBounds();
}

void TLabel::SetAutoSize(bool auto_size) {
  auto_size_ = auto_size;
  AdjustBounds();
}

void TLabel::SetTransparent(bool transparent) {
  setAutoFillBackground(!transparent);
  update();
}

void TLabel::SetWordWrap(bool word_wrap) {
  setWordWrap(word_wrap);
  AdjustBounds();
}

void TLabel::SetAlignment(TAlignment alignment) {
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (alignment == TAlignment::taRightJustify) {
    horizontal = Qt::AlignRight;
  } else if (alignment == TAlignment::taCenter) {
    horizontal = Qt::AlignHCenter;
  }
  setAlignment(horizontal | Qt::AlignTop);
}

void TLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    AdjustBounds();
  }
}

void TLabel::mousePressEvent(QMouseEvent* event) {
  // The label takes every press in its bounds, so nothing beneath it sees
  // clicks there.
  event->accept();
  if (event->button() == Qt::LeftButton) {
    pressed_ = true;
  }
}

void TLabel::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton || !pressed_) {
    return;
  }
  pressed_ = false;
  if (rect().contains(event->position().toPoint())) {
    RunGuarded(OnClick);
  }
}

void TLabel::AdjustBounds() {
  if (!auto_size_) {
    return;
  }
  if (wordWrap()) {
    resize(width(), heightForWidth(width()));
    return;
  }
  if (text() != measured_text_ || font() != measured_font_) {
    measured_text_ = text();
    measured_font_ = font();
    measured_size_ = TextSize();
  }
  resize(measured_size_);
}

QSize TLabel::TextSize() const {
  // Measured with the advance widths, so that blanks count: a caption of
  // blanks still covers the area it takes up.
  const QFontMetrics metrics(font());
  const QStringList lines = text().split(QLatin1Char('\n'));
  int text_width = 0;
  for (const QString& line : lines) {
    text_width = std::max(text_width, metrics.horizontalAdvance(line));
  }
  const auto line_count = static_cast<int>(lines.size());
  return QSize(text_width, metrics.height() + (line_count - 1) * metrics.lineSpacing());
}

}  // namespace tovrate::controls
