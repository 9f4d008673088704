// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/message_box.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QMessageBox>
#include <utility>

#include "controls/activation_keeper.h"
#include "controls/box_window.h"
#include "controls/copyable_message_box.h"

namespace tovrate::controls {

namespace {

// Shows a parentless box and holds its caller in a nested event loop until the box is closed.
// RunMessageBox builds and shows the box, hands a MessageBoxRequest to the installed seam, if
// there is one, and only then waits. The seam sits in one function-local static, shared by its
// setter and by each box that opens.
MessageBoxSeam& Seam() {
  static MessageBoxSeam seam;
  return seam;
}

QMessageBox::Icon IconFor(unsigned flags) {
  // The icon is one value in bits 4 to 7, not a set of flags, so the field is compared whole:
  // 0x40030 masks to 0x30, a warning, although 0x30 contains the bits of 0x10 and 0x20.
  switch (flags & 0xF0u) {
    case MB_ICONERROR:
      return QMessageBox::Critical;
    case 0x20u:
      return QMessageBox::Question;
    case MB_ICONWARNING:
      return QMessageBox::Warning;
    case MB_ICONINFORMATION:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

MessageBoxRequest::MessageBoxRequest(std::string text, std::string title, unsigned flags,
                                     QWidget* window)
    : text_(std::move(text)), title_(std::move(title)), flags_(flags), window_(window) {}

bool MessageBoxRequest::IsOpen() const {
  // The QPointer turns null when RunMessageBox destroys its local box, so a request that the seam
  // keeps for longer reads as closed.
  return window_ && window_->isVisible();
}

void MessageBoxRequest::Answer() {
  auto* box = qobject_cast<QMessageBox*>(window_.data());
  if (box == nullptr || !box->isVisible()) {
    return;
  }
  if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
    ok->click();
  }
}

QWidget* MessageBoxRequest::Window() const {
  return IsOpen() ? window_.data() : nullptr;
}

void SetMessageBoxSeam(MessageBoxSeam seam) {
  Seam() = std::move(seam);
}

std::string BoxLineBreaks(const std::string& text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      result += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') {
        ++i;
      }
    } else {
      result += text[i];
    }
  }
  return result;
}

void RunMessageBox(const std::string& text, const std::string& title, unsigned flags,
                   Qt::WindowModality modality) {
  const ActivationKeeper keeper;
  // No parent: the box belongs to the application, not to a window.
  CopyableMessageBox box;
  box.setWindowTitle(QString::fromStdString(title));
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(BoxLineBreaks(text)));
  box.setIcon(IconFor(flags));
  box.setStandardButtons(QMessageBox::Ok);
  box.setWindowModality(modality);
  if ((flags & MB_TOPMOST) != 0) {
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
  }
  QEventLoop loop;
  QObject::connect(&box, &QDialog::finished, &loop, &QEventLoop::quit);
  box.show();
  // A copy, so that a seam which installs another one while it runs does not replace the function
  // being called.
  const MessageBoxSeam seam = Seam();
  if (seam) {
    seam(std::make_shared<MessageBoxRequest>(text, title, flags, &box));
  }
  // A seam that answers at once closes the box before the loop runs, and that quit is lost;
  // entering exec then would wait for a second one.
  if (box.isVisible()) {
    // Ends when the box is closed, or at once when the application is
    // terminating.
    loop.exec(QEventLoop::DialogExec);
  }
  box.hide();
  keeper.Restore(&box);
}

void ShowMessageBox(const std::string& text, const std::string& title, unsigned flags) {
  RunMessageBox(text, title, flags, Qt::NonModal);
}

}  // namespace tovrate::controls
