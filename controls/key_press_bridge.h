// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The key-press path of the controls whose text lives in a line edit (the
// spin edit and the combo box): every typed character first passes the
// control's filter, which may refuse or replace it, and only then reaches
// the text.
#pragma once

#include <QObject>
#include <functional>

#include "controls/events.h"

class QLineEdit;
class QWidget;

namespace tovrate::controls {

// Runs `handler` (when assigned) on `key` through the event boundary. An
// error that escapes the handler refuses the character (sets `key` to 0).
void RunKeyPressHandler(const TKeyPressEvent& handler, char32_t& key);

// Watches the key presses that reach a line edit (and, for a combo box, the
// box that forwards keys to its line edit). For each typed character
// (KeyChar) the filter runs once; then:
// - a refused character (0) is dropped: it never reaches the text, and the
//   Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z shortcuts do nothing;
// - a character left as it was is typed as usual;
// - a replaced character is typed instead: a printable one is inserted, a
//   control character does what its key does (8 deletes backwards, 22
//   pastes, ...).
// A character typed with Alt held (IsTypedWithAlt) is dropped unfiltered.
// Keys that type no character (Tab, Delete, the arrows, Shift+Insert) pass
// unfiltered, and so do pastes through the context menu. The line edit's
// input method is switched off, so that all typing arrives as key presses.
class KeyPressBridge : public QObject {
 public:
  using Filter = std::function<void(char32_t& key)>;

  // Watches `editor`, the line edit that holds the text. The bridge is a
  // child of `editor`.
  KeyPressBridge(QLineEdit& editor, Filter filter);

  // Also watches `forwarder`, a widget that hands its key presses on to the
  // line edit (a combo box).
  void Watch(QWidget& forwarder);

 protected:
  // Filters the key presses of the watched widgets as described above.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Types `key` into the line edit as if its key had been pressed.
  void Type(char32_t key);

  QLineEdit& editor_;
  Filter filter_;
  bool replaying_ = false;  // true while Type replays a key into the editor
};

}  // namespace tovrate::controls
