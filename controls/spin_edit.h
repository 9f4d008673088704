// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The spin edit: a numeric line edit with a pair of arrow buttons.
#pragma once

#include <QLineEdit>
#include <cstdint>
#include <string>

#include "controls/control.h"
#include "controls/events.h"

class QMenu;
class QToolButton;

namespace tovrate::controls {

// A single-line edit whose text is its state; its value is derived from the
// text. Two auto-repeating arrow buttons, 15 px wide, sit at its right end
// inside the border: a click steps once, on release; a held button steps
// 400 ms after the press and then every 100 ms. Pressing an arrow first
// moves the focus into the field. The Up and Down keys step as well. A step
// adds or subtracts 1, wrapping around in 32 bits before the limits apply.
// Moving into the field with Tab selects its whole text.
//
// Limits: when MinValue and MaxValue differ, values written through
// SetValue and the steps are brought within MinValue..MaxValue, and so is
// the value when the field loses the focus; when they are equal (both 0 at
// first) nothing is limited.
//
// Typed characters pass the field's own check first: digits, "+", "-", the
// decimal separator and the control characters other than Enter pass; any
// other character is refused with MessageBeep. Then OnKeyPress sees it.
// With the editor disabled, every printable character and Backspace is
// refused with MessageBeep, and cutting and pasting (keys, context menu,
// middle button, dropping) do nothing; Delete still removes characters.
class TSpinEdit : public TControl<QLineEdit, WithFont> {
  Q_OBJECT

 public:
  // A spin edit inside `parent`, with objectName `name` and the text "0".
  TSpinEdit(QWidget* parent, const QString& name);

  // The text, UTF-8. SetText raises OnChange when the text differs.
  std::string Text() const;
  void SetText(const std::string& text);

  // The value: the text read as a signed 32-bit integer (ParseInt32), or
  // MinValue when the text is no such number.
  std::int32_t Value() const;

  // Writes `value`, brought within the limits, as plain decimal text.
  void SetValue(std::int32_t value);

  // The limits (0 and 0 at first). Changing them leaves the text alone.
  std::int32_t MinValue() const { return min_value_; }
  void SetMinValue(std::int32_t min_value);
  std::int32_t MaxValue() const { return max_value_; }
  void SetMaxValue(std::int32_t max_value);
  // Whether the field has limits: equal limits mean none.
  bool HasLimits() const { return min_value_ != max_value_; }

  // Whether the user may type into the field (true at first).
  bool EditorEnabled() const { return editor_enabled_; }
  void SetEditorEnabled(bool enabled);

  // The most characters the field holds; 0 means no limit. Typing, pasting
  // and program writes are all cut to it.
  int MaxLength() const;
  void SetMaxLength(int max_length);

  // The context menu that the field shows: the line edit's own, with Cut
  // and Paste disabled while the editor is disabled. The caller owns it.
  QMenu* CreateContextMenu();

  // Gives the field the focus from the program, with its whole text
  // selected as moving into it with Tab does, so that typing replaces it.
  void SetFocus();

  // The arrow buttons.
  QToolButton* UpButton() const { return up_button_; }
  QToolButton* DownButton() const { return down_button_; }
  // The names screen readers speak for the arrows; the owner gives them,
  // since the words are the product's.
  void SetArrowNames(const std::string& up, const std::string& down);

  // Raised through the event boundary on every change of the text, program
  // writes included; a write of the same text raises nothing.
  TNotifyEvent OnChange;

  // Raised through the event boundary when the left button is pressed and
  // released over the text part (the arrows raise nothing).
  TNotifyEvent OnClick;

  // Receives each typed character that the field's own check lets through,
  // before it reaches the text; setting it to 0 refuses it.
  TKeyPressEvent OnKeyPress;

 protected:
  // Qt's handlers with the behaviour above: Up and Down step, the disabled
  // editor refuses cutting and pasting, leaving the field limits the value,
  // a click over the text raises OnClick, the arrows follow the size.
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // `value` brought within the limits, when there are limits.
  std::int32_t Limited(std::int32_t value) const;

  // Adds `steps` to the value.
  void Step(int steps);

  // The field's own check of a typed character (the caller beeps on refusal).
  bool AcceptsTyped(char32_t key) const;

  // Places the arrow buttons at the right end inside the border.
  void LayOutButtons();

  // The part of the field that shows the text, without the arrows.
  QRect TextPart() const;

  QToolButton* up_button_;
  QToolButton* down_button_;
  std::int32_t min_value_ = 0;
  std::int32_t max_value_ = 0;
  bool editor_enabled_ = true;
  bool pressed_ = false;  // the left button went down over the text part
};

}  // namespace tovrate::controls
