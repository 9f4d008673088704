// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The text and editable-text views of a single-line edit, for a control
// kind whose own accessible view replaces Qt's line-edit view: screen
// readers read the text back, follow the caret and the selection, and edit
// the text as a paste would.
#pragma once

#include <QAccessible>

class QLineEdit;

namespace tovrate::controls {

class LineEditTextAccess : public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
 public:
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;

  int cursorPosition() const override;
  void setCursorPosition(int position) override;

  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;

  // In screen coordinates.
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;

  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

  void deleteText(int startOffset, int endOffset) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int startOffset, int endOffset, const QString& text) override;

 protected:
  ~LineEditTextAccess() override = default;

  virtual QLineEdit& Edit() const = 0;
  // Whether a screen reader may put text in (a deletion is always let
  // through, as the Delete key is).
  virtual bool TakesText() const;
};

}  // namespace tovrate::controls
