// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/rich_edit.h"

#include <QAccessible>

#include "base/lines.h"
#include "controls/accessibility.h"
#include "controls/palette_color.h"

namespace tovrate::controls {

TRichEdit::TRichEdit(QWidget* parent, const QString& name) : TControl(parent, name) {
  setReadOnly(true);
  setFocusPolicy(Qt::ClickFocus);
  setTabChangesFocus(true);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  document()->setDocumentMargin(1);
}

std::string TRichEdit::Text() const {
  std::string text;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) {
      text += '\n';
    }
    text += lines_[i];
  }
  return text;
}

void TRichEdit::SetText(const std::string& text) {
  lines_ = SplitLines(text);
  Render();
}

void TRichEdit::AddLine(const std::string& line) {
  lines_.push_back(line);
  Render();
}

const std::vector<std::string>& TRichEdit::Lines() const {
  return lines_;
}

void TRichEdit::AnnounceText() {
  QString spoken;
  for (const std::string& line : lines_) {
    QString sentence = QString::fromStdString(line).trimmed();
    if (sentence.isEmpty()) {
      continue;
    }
    // A full stop lets the speech pause between the lines.
    if (!QStringLiteral(".!?:").contains(sentence.back())) {
      sentence += QLatin1Char('.');
    }
    if (!spoken.isEmpty()) {
      spoken += QLatin1Char('\n');
    }
    spoken += sentence;
  }
  if (!spoken.isEmpty()) {
    AnnounceNotification(*this, accessibleName(), spoken);
  }
}

TColor TRichEdit::FontColor() const {
  return font_color_;
}

void TRichEdit::SetFontColor(TColor color) {
  font_color_ = color;
  SetPaletteColor(*this, QPalette::Text, color);
}

TColor TRichEdit::Color() const {
  return PaletteColor(*this, QPalette::Base);
}

void TRichEdit::SetColor(TColor color) {
  SetPaletteColor(*this, QPalette::Base, color);
}

void TRichEdit::FontSet(const TFont& font) {
  font_color_ = font.color;
}

void TRichEdit::Render() {
  // An empty document and one empty line look alike to the widget, so the
  // lines are kept here and the whole text is rewritten.
  const QString new_text = QString::fromStdString(Text());
  if (!AnnouncementsHeard()) {
    setPlainText(new_text);
    return;
  }
  const QString old_text = toPlainText();
  setPlainText(new_text);
  // The widget announces no change of its own for a program write; screen
  // readers read the new report from this.
  QAccessibleTextUpdateEvent update(this, 0, old_text, new_text);
  Announce(update);
}

}  // namespace tovrate::controls
