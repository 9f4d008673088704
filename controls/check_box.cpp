// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/check_box.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <algorithm>

#include "controls/event_boundary.h"

namespace tovrate::controls {

namespace {

// `text` broken into lines of at most `width` pixels in `font`, at word
// boundaries where possible.
QString WrappedText(const QString& text, const QFont& font, int width) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width must be set before the line's start and length are read, since it decides where
    // the line ends.
    line.setLineWidth(width);
    // A line includes the space it was broken at; trimming drops it.
    lines << text.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines.join(QLatin1Char('\n'));
}

}  // namespace

TCheckBox::TCheckBox(QWidget* parent, const QString& name) : TControl(parent, name) {
  setFocusPolicy(Qt::StrongFocus);
  // toggled fires only on a real change, so SetChecked with the current state raises nothing.
  connect(this, &QCheckBox::toggled, this, [this] { RunGuarded(OnClick); });
}

std::string TCheckBox::Caption() const {
  return caption_.toStdString();
}

void TCheckBox::SetCaption(const std::string& caption) {
  // The caption is kept apart from the shown text, which may hold inserted line breaks.
  caption_ = QString::fromStdString(caption);
  ShowCaption();
}

void TCheckBox::SetChecked(bool checked) {
  setChecked(checked);
}

void TCheckBox::SetWordWrap(bool word_wrap) {
  word_wrap_ = word_wrap;
  ShowCaption();
}

void TCheckBox::resizeEvent(QResizeEvent* event) {
  QCheckBox::resizeEvent(event);
  ShowCaption();
}

void TCheckBox::changeEvent(QEvent* event) {
  QCheckBox::changeEvent(event);
  // A font changes the text's width, and a style the room beside the mark.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    ShowCaption();
  }
}

void TCheckBox::ShowCaption() {
  if (!word_wrap_ || caption_.isEmpty()) {
    setText(caption_);
    return;
  }
  QStyleOptionButton option;
  initStyleOption(&option);
  // initStyleOption filled in the text shown now, perhaps already broken for an older width, so
  // the full caption replaces it.
  option.text = caption_;
  const QRect contents = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
  // A box with no room yet still wraps at 1 px, never at zero or less.
  setText(WrappedText(caption_, font(), std::max(1, contents.width())));
}

}  // namespace tovrate::controls
