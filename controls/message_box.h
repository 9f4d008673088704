// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The program's own message boxes: one OK button, owned by the application
// rather than by any window, so the event loop, the timers and the other
// windows keep working while a handler waits for its box.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

namespace tovrate::controls {

// Box flags: one OK button, an icon, and whether the box stays on top.
inline constexpr unsigned MB_OK = 0x0;
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;
inline constexpr unsigned MB_TOPMOST = 0x40000;

// Shows a box with `text` (UTF-8; a "\r" is one line break), the window title
// `title` and the icon and placement that `flags` ask for, and returns when
// the box has been closed. Other windows stay usable meanwhile, and events go
// on being handled: a handler may run, and open its own box, while this one
// waits. Returns early, closing the box, when the application terminates.
void ShowMessageBox(const std::string& text, const std::string& title, unsigned flags);

// One open box as the program asked for it, handed to the test seam.
class MessageBoxRequest {
 public:
  MessageBoxRequest(std::string text, std::string title, unsigned flags, QWidget* window);

  // The text exactly as the program passed it ("\r" kept), the title and the
  // flags.
  const std::string& Text() const { return text_; }
  const std::string& Title() const { return title_; }
  unsigned Flags() const { return flags_; }

  // Whether the box is still open.
  bool IsOpen() const;
  // Presses the box's OK button, as the user would. The waiting call returns
  // once the event loop it runs gets control back. Does nothing once closed.
  void Answer();
  // The box's window while it is open (for checks of modality and flags),
  // null once it is closed.
  QWidget* Window() const;

 private:
  std::string text_;
  std::string title_;
  unsigned flags_;
  QPointer<QWidget> window_;
};

// Receives every box, the program's own and the default error box, once it
// is on screen. It may answer at once, or keep the request and answer later
// from any handler while the box's caller waits in its event loop.
using MessageBoxSeam = std::function<void(const std::shared_ptr<MessageBoxRequest>& box)>;

// Installs `seam`; an empty function leaves the boxes to the user again.
void SetMessageBoxSeam(MessageBoxSeam seam);

}  // namespace tovrate::controls
