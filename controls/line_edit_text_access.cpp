// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/line_edit_text_access.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace tovrate::controls {

namespace {

// QLineEdit's own spacing between its contents rectangle and the text.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

// The rectangle the edit lays its text out in, as its painting does.
QRect TextLine(const QLineEdit& edit) {
  // QLineEdit's own initStyleOption is protected, so the option is filled in by hand.
  QStyleOptionFrame panel;
  panel.initFrom(&edit);
  panel.rect = edit.rect();
  panel.lineWidth =
      edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &edit) : 0;
  panel.midLineWidth = 0;
  panel.state |= QStyle::State_Sunken;
  const QRect contents = edit.style()
                             ->subElementRect(QStyle::SE_LineEditContents, &panel, &edit)
                             .marginsRemoved(edit.textMargins());
  const int height = edit.fontMetrics().height();
  // In a right-to-left layout a plain left alignment becomes right here, so later tests see the
  // side the text is really on.
  const Qt::Alignment align = QStyle::visualAlignment(edit.layoutDirection(), edit.alignment());
  // Centred by default, with an odd pixel going above the text: for contents 20 high at y 2 and a
  // font 15 high, top is 2 + 6 / 2 = 5.
  int top = contents.y() + (contents.height() - height + 1) / 2;
  if (align & Qt::AlignTop) {
    top = contents.y() + kVerticalMargin;
  } else if (align & Qt::AlignBottom) {
    // bottom() is the last row inside the rectangle, hence the + 1: with the same numbers, 21 + 1
    // - 15 - 1 = 6.
    top = contents.bottom() + 1 - height - kVerticalMargin;
  }
  return {contents.x() + kHorizontalMargin, top, contents.width() - 2 * kHorizontalMargin, height};
}

// How far the text is scrolled to the left inside `line`: by the alignment
// when it fits, else so that the caret shows.
int Scroll(const QLineEdit& edit, const QRect& line) {
  const QFontMetrics metrics = edit.fontMetrics();
  const int used = metrics.horizontalAdvance(edit.displayText()) + 2;
  const Qt::Alignment align = QStyle::visualAlignment(edit.layoutDirection(), edit.alignment());
  if (used <= line.width()) {
    if (align & Qt::AlignRight) {
      return used - line.width() + 1;
    }
    if (align & Qt::AlignHCenter) {
      return (used - line.width()) / 2;
    }
    return 0;
  }
  const int caret = metrics.horizontalAdvance(edit.displayText().left(edit.cursorPosition()));
  return std::max(0, caret - line.width() + 1);
}

}  // namespace

// A line edit has one selection at most, so 0 is the only valid index; another index, or no
// selection, gives the empty range 0 to 0.
void LineEditTextAccess::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = 0;
  if (selectionIndex != 0 || !Edit().hasSelectedText()) {
    return;
  }
  *startOffset = Edit().selectionStart();
  *endOffset = Edit().selectionEnd();
}

int LineEditTextAccess::selectionCount() const {
  return Edit().hasSelectedText() ? 1 : 0;
}

void LineEditTextAccess::addSelection(int startOffset, int endOffset) {
  // There is room for one selection only, so adding one replaces the current one.
  setSelection(0, startOffset, endOffset);
}

void LineEditTextAccess::removeSelection(int selectionIndex) {
  if (selectionIndex == 0) {
    Edit().deselect();
  }
}

void LineEditTextAccess::setSelection(int selectionIndex, int startOffset, int endOffset) {
  if (selectionIndex == 0) {
    // QLineEdit takes a length, not an end: 3 to 7 becomes start 3, length 4. With the offsets
    // swapped the length is -4, which selects backwards from 7.
    Edit().setSelection(startOffset, endOffset - startOffset);
  }
}

int LineEditTextAccess::cursorPosition() const {
  return Edit().cursorPosition();
}

void LineEditTextAccess::setCursorPosition(int position) {
  Edit().setCursorPosition(position);
}

QString LineEditTextAccess::text(int startOffset, int endOffset) const {
  // With a password echo mode the text is withheld, though characterCount still tells its length.
  if (Edit().echoMode() != QLineEdit::Normal) {
    return {};
  }
  const QString all = Edit().text();
  // Offsets out of range are clamped, and a negative end means the end of the text. For "hello", 3
  // to 99 gives "lo", and 4 to 2 gives an empty string, since the end can't fall below the start.
  const int start = std::clamp(startOffset, 0, static_cast<int>(all.size()));
  const int end = endOffset < 0 ? static_cast<int>(all.size())
                                : std::clamp(endOffset, start, static_cast<int>(all.size()));
  return all.mid(start, end - start);
}

int LineEditTextAccess::characterCount() const {
  return static_cast<int>(Edit().text().size());
}

QRect LineEditTextAccess::characterRect(int offset) const {
  // Measured on the displayed text, so in a password field the rectangles fit the mask characters.
  const QString shown = Edit().displayText();
  if (offset < 0 || offset >= shown.size()) {
    return {};
  }
  const QRect line = TextLine(Edit());
  const QFontMetrics metrics = Edit().fontMetrics();
  // For a line at x 4, a scroll of 31 and 50 pixels of text before the character, x is 4 - 31 + 50
  // = 23.
  const int x = line.x() - Scroll(Edit(), line) + metrics.horizontalAdvance(shown.left(offset));
  const QRect local(x, line.y(), metrics.horizontalAdvance(shown.mid(offset, 1)), line.height());
  return {Edit().mapToGlobal(local.topLeft()), local.size()};
}

int LineEditTextAccess::offsetAtPoint(const QPoint& point) const {
  const QPoint local = Edit().mapFromGlobal(point);
  if (!Edit().rect().contains(local)) {
    // Tells a point outside the edit from offset 0, which is a real position.
    return -1;
  }
  return Edit().cursorPositionAt(local);
}

void LineEditTextAccess::scrollToSubstring(int startIndex, int endIndex) {
  // The order matters: going to the end first brings it into view, and the second move makes sure
  // that the start shows, even if the range is wider than the edit. The caret stays at startIndex.
  Edit().setCursorPosition(endIndex);
  Edit().setCursorPosition(startIndex);
}

// Reports no formatting, with an empty range at the offset asked for.
QString LineEditTextAccess::attributes(int offset, int* startOffset, int* endOffset) const {
  *startOffset = offset;
  *endOffset = offset;
  return {};
}

void LineEditTextAccess::deleteText(int startOffset, int endOffset) {
  // The empty replacement skips the TakesText check in replaceText, so only a read-only edit
  // refuses a deletion.
  replaceText(startOffset, endOffset, {});
}

void LineEditTextAccess::insertText(int offset, const QString& text) {
  replaceText(offset, offset, text);
}

void LineEditTextAccess::replaceText(int startOffset, int endOffset, const QString& text) {
  if (Edit().isReadOnly() || (!text.isEmpty() && !TakesText())) {
    return;
  }
  QString all = Edit().text();
  const int start = std::clamp(startOffset, 0, static_cast<int>(all.size()));
  const int end = endOffset < 0 ? static_cast<int>(all.size())
                                : std::clamp(endOffset, start, static_cast<int>(all.size()));
  // Replacing 1 to 4 of "hello" with "a" gives "halo".
  all.replace(start, end - start, text);
  Edit().setText(all);
  // setText leaves the caret at the end of the whole text, so it is moved to just behind the new
  // part: 1 + 1 = 2 in "halo".
  Edit().setCursorPosition(start + static_cast<int>(text.size()));
}

bool LineEditTextAccess::TakesText() const {
  return true;
}

}  // namespace tovrate::controls
