// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// TForm's properties: caption, client and outer size, corner, colour, font,
// position and window state.
#include "controls/form.h"

#include <QPalette>

#include "controls/accessibility.h"
#include "controls/palette_color.h"

namespace tovrate::controls {

// client_size_ starts as an invalid QSize, so it takes the widget's default size before
// ApplySizeLimits fixes the window to it. The window is still hidden here, so nothing starts the
// settle timer before WatchWindowManager sets it up.
TForm::TForm(const QString& name)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint) {
  InstallAccessibility();
  setObjectName(name);
  client_size_ = size();
  ApplySizeLimits();
  move(0, 0);
  SetFont(WindowFont());
  WatchWindowManager();
}

std::string TForm::Caption() const {
  return windowTitle().toStdString();
}

void TForm::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

int TForm::ClientWidth() const {
  return width();
}

int TForm::ClientHeight() const {
  return height();
}

// Drops a pending outer width, which WindowManagerSettled would otherwise apply over this one; a
// pending outer height stays.
void TForm::SetClientWidth(int width) {
  wanted_outer_width_.reset();
  FixClientWidth(width);
}

void TForm::SetClientHeight(int height) {
  wanted_outer_height_.reset();
  FixClientHeight(height);
}

void TForm::FixClientWidth(int width) {
  client_size_.setWidth(width);
  FixClientSize();
}

void TForm::FixClientHeight(int height) {
  client_size_.setHeight(height);
  FixClientSize();
}

int TForm::Left() const {
  return frameGeometry().x();
}

int TForm::Top() const {
  return frameGeometry().y();
}

void TForm::SetLeft(int left) {
  // Before the first activation the other coordinate comes from the placement asked for, not from
  // the snapped one: SetLeft(50), then SetTop(60), keeps {50, 60} to be snapped again with the
  // real frame.
  PlaceByCode({left, unframed_placement_ ? unframed_placement_->y : Top()});
}

void TForm::SetTop(int top) {
  PlaceByCode({unframed_placement_ ? unframed_placement_->x : Left(), top});
}

int TForm::Width() const {
  return frameGeometry().width();
}

int TForm::Height() const {
  return frameGeometry().height();
}

void TForm::SetOuterWidth(int width) {
  // The corner is taken only when no outer size is pending, so setting width and then height keeps
  // the corner from before the first change.
  if (!wanted_outer_width_ && !wanted_outer_height_) {
    outer_anchor_ = {Left(), Top()};
  }
  // Kept because the frame may still change: 400 with no frame yet gives a client width of 400,
  // and WindowManagerSettled makes it 392 once the frame adds 8.
  wanted_outer_width_ = width;
  FixClientWidth(width - FrameExtra().width());
  // The window manager may confirm the new size without a move or resize
  // of its own; the check must not wait for one.
  NoteWindowManagerActivity();
}

void TForm::SetOuterHeight(int height) {
  if (!wanted_outer_width_ && !wanted_outer_height_) {
    outer_anchor_ = {Left(), Top()};
  }
  wanted_outer_height_ = height;
  FixClientHeight(height - FrameExtra().height());
  NoteWindowManagerActivity();
}

TColor TForm::Color() const {
  return PaletteColor(*this, QPalette::Window);
}

void TForm::SetColor(TColor color) {
  SetPaletteColor(*this, QPalette::Window, color);
  setAutoFillBackground(true);
}

const TFont& TForm::Font() const {
  return font_;
}

void TForm::SetFont(const TFont& font) {
  // Keeps the whole TFont, since the charset does not reach the widget's QFont.
  font_ = font;
  ApplyFont(*this, font);
}

TPosition TForm::Position() const {
  return position_;
}

// Read in the first show only; a later change does not move the window.
void TForm::SetPosition(TPosition position) {
  position_ = position;
}

void TForm::Show(TWindowState state) {
  switch (state) {
    case TWindowState::wsMaximized:
      // The state change lifts the size limits (changeEvent).
      setWindowState(Qt::WindowMaximized);
      show();
      break;
    case TWindowState::wsMinimized:
      showMinimized();
      break;
    case TWindowState::wsNormal:
      show();
      break;
  }
}

TWindowState TForm::WindowState() const {
  const Qt::WindowStates state = windowState();
  // Tested first, because a window minimised while maximised carries both flags.
  if (state & Qt::WindowMinimized) {
    return TWindowState::wsMinimized;
  }
  if (state & Qt::WindowMaximized) {
    return TWindowState::wsMaximized;
  }
  return TWindowState::wsNormal;
}

void TForm::ApplySizeLimits() {
  if (fills_work_area_) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  } else {
    // This also resizes the window, so leaving the maximised state brings back client_size_.
    setFixedSize(client_size_);
  }
}

QSize TForm::FrameExtra() const {
  return frameGeometry().size() - geometry().size();
}

void TForm::FocusFirstControl() {
  // The focus chain is a ring, so coming back to the form ends the search.
  for (QWidget* w = nextInFocusChain(); w != nullptr && w != this; w = w->nextInFocusChain()) {
    if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
        w->focusProxy() == nullptr && w->isEnabled() && w->isVisibleTo(this)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

}  // namespace tovrate::controls
