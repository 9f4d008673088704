// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/key_press_bridge.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <optional>
#include <utility>

#include "controls/event_boundary.h"
#include "controls/key_char.h"

namespace tovrate::controls {

namespace {

// The key that types the control character `ch`, for replaying it.
std::optional<std::pair<Qt::Key, Qt::KeyboardModifiers>> KeyOfControlChar(char32_t ch) {
  switch (ch) {
    case kBackspaceChar:
      return std::pair{Qt::Key_Backspace, Qt::KeyboardModifiers()};
    case kEnterChar:
      return std::pair{Qt::Key_Return, Qt::KeyboardModifiers()};
    case kEscapeChar:
      return std::pair{Qt::Key_Escape, Qt::KeyboardModifiers()};
    default:
      break;
  }
  if (ch >= 1 && ch <= 26) {
    return std::pair{static_cast<Qt::Key>(Qt::Key_A + static_cast<int>(ch) - 1),
                     Qt::KeyboardModifiers(Qt::ControlModifier)};
  }
  return std::nullopt;
}

}  // namespace

void RunKeyPressHandler(const TKeyPressEvent& handler, char32_t& key) {
  if (!handler) {
    return;
  }
  if (!RunGuarded([&] { handler(key); })) {
    key = 0;
  }
}

KeyPressBridge::KeyPressBridge(QLineEdit& editor, Filter filter)
    : QObject(&editor), editor_(editor), filter_(std::move(filter)) {
  Watch(editor);
}

void KeyPressBridge::Watch(QWidget& forwarder) {
  forwarder.setAttribute(Qt::WA_InputMethodEnabled, false);
  forwarder.installEventFilter(this);
}

bool KeyPressBridge::eventFilter(QObject* /*watched*/, QEvent* event) {
  if (replaying_ || event->type() != QEvent::KeyPress) {
    return false;
  }
  // The line edit copies, pastes, cuts and undoes in its key-press handling
  // (a combo box hands the press on to it directly, past any filter on the
  // line edit), so a refused press must stop here.
  auto& key_event = static_cast<QKeyEvent&>(*event);
  const std::optional<char32_t> typed = KeyChar(key_event);
  if (!typed) {
    // The line edit would insert what Alt+letter carries as text.
    return IsTypedWithAlt(key_event.modifiers(), key_event.text());
  }
  char32_t key = *typed;
  filter_(key);
  if (key == 0) {
    return true;
  }
  if (key == *typed && (!IsPrintableChar(key) || key_event.text() == QString::fromUcs4(&key, 1))) {
    return false;  // the line edit types it as usual
  }
  Type(key);
  return true;
}

void KeyPressBridge::Type(char32_t key) {
  if (IsPrintableChar(key)) {
    if (!editor_.isReadOnly()) {
      editor_.insert(QString::fromUcs4(&key, 1));
    }
    return;
  }
  const auto replay = KeyOfControlChar(key);
  if (!replay) {
    return;
  }
  QKeyEvent press(QEvent::KeyPress, replay->first, replay->second);
  const QScopedValueRollback<bool> replaying(replaying_, true);
  QCoreApplication::sendEvent(&editor_, &press);
}

}  // namespace tovrate::controls
