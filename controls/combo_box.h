// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The drop-down combo box: an editable text field with a list of items.
#pragma once

#include <QComboBox>
#include <string>
#include <vector>

#include "controls/control.h"
#include "controls/events.h"

namespace tovrate::controls {

// An editable text field with a drop-down list of items, at most 8 rows
// shown at once. Choosing an item (from the list, or with the Up and Down
// keys) copies it into the text and raises OnChange; typing, deleting,
// cutting and pasting raise OnChange too and leave no item selected. A
// program write of the text, the items or the selected item raises nothing.
// Each typed character reaches OnKeyPress before the field takes it. The
// box completes nothing and never adds typed text to its list.
class TComboBox : public TControl<QComboBox, WithHint, WithFont, WithFocusedWheel> {
  Q_OBJECT

 public:
  // An empty box without items inside `parent`, with objectName `name`.
  TComboBox(QWidget* parent, const QString& name);

  // The text of the field, UTF-8. SetText leaves the selected item as it is.
  std::string Text() const;
  void SetText(const std::string& text);

  // The items of the list, UTF-8. SetItems keeps the text and selects no
  // item.
  std::vector<std::string> Items() const;
  void SetItems(const std::vector<std::string>& items);

  // The selected item, 0-based, or -1 for none. SetItemIndex copies the item
  // into the text; -1, or an index that names no item, selects none and
  // empties the text.
  int ItemIndex() const { return item_index_; }
  void SetItemIndex(int index);

  // The height of one row of the list in pixels; 0 leaves it to the style.
  int ItemHeight() const { return item_height_; }
  void SetItemHeight(int height);

  // Raised through the event boundary when the user has edited the text or
  // chosen an item.
  TNotifyEvent OnChange;

  // Receives each typed character before it reaches the text; setting it to
  // 0 refuses it, another character is typed instead.
  TKeyPressEvent OnKeyPress;

 protected:
  // The inner field takes the focus and is spoken on its own, so it takes
  // the box's name.
  void AccessibleNameSet(const std::string& name) override;

 private:
  class RowHeightDelegate;

  int item_index_ = -1;
  int item_height_ = 0;
  RowHeightDelegate* row_delegate_ = nullptr;
};

}  // namespace tovrate::controls
