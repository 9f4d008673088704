// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/form.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QPalette>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include "controls/accessibility.h"
#include "controls/application.h"
#include "controls/event_boundary.h"
#include "controls/on_window.h"
#include "controls/palette_color.h"
#include "controls/scaling.h"

namespace tovrate::controls {

namespace {

// A move or resize by the window manager counts as finished when nothing
// further has come for this long; only then is it snapped, so that a drag is
// not fought.
constexpr int kSettleMs = 200;

void ScaleChildren(QWidget& parent, int numerator, int denominator) {
  for (QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    child->setGeometry(ScaleRect(child->geometry(), numerator, denominator));
    // Group boxes hold controls of the layout; other controls lay out their
    // own inner parts.
    if (qobject_cast<QGroupBox*>(child) != nullptr) {
      ScaleChildren(*child, numerator, denominator);
    }
  }
}

bool IsMainForm(const TForm* form) {
  return Application != nullptr && Application->MainForm() == form;
}

// A Wayland compositor gives a maximised window its size and ends the
// client whose surface then has another; an X11 window manager lets the
// client resize and ends the maximised state itself.
bool SurfaceMustFollowState() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool FillsScreen(Qt::WindowStates state) {
  return (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
}

}  // namespace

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
  settle_timer_.setSingleShot(true);
  settle_timer_.setInterval(kSettleMs);
  connect(&settle_timer_, &QTimer::timeout, this, [this] { WindowManagerSettled(); });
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

void TForm::FixClientSize() {
  if (fills_work_area_ && SurfaceMustFollowState() && isVisible()) {
    // The surface keeps the compositor's size until the window is normal
    // again; the fixed size follows then (changeEvent).
    QWindow* window = windowHandle();
    if (window != nullptr && FillsScreen(window->windowStates())) {
      window->setWindowStates(window->windowStates() &
                              ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    }
    return;
  }
  fills_work_area_ = false;
  ApplySizeLimits();
}

int TForm::Left() const {
  return frameGeometry().x();
}

int TForm::Top() const {
  return frameGeometry().y();
}

void TForm::SetLeft(int left) {
  PlaceByCode({left, unframed_placement_ ? unframed_placement_->y : Top()});
}

void TForm::SetTop(int top) {
  PlaceByCode({unframed_placement_ ? unframed_placement_->x : Left(), top});
}

void TForm::PlaceByCode(TPlacement wanted) {
  ForgetPendingPlacements();
  PlaceAt(wanted);
  if (!activated_once_) {
    unframed_placement_ = wanted;
    NoteWindowManagerActivity();
  }
}

int TForm::Width() const {
  return frameGeometry().width();
}

int TForm::Height() const {
  return frameGeometry().height();
}

void TForm::SetOuterWidth(int width) {
  if (!wanted_outer_width_ && !wanted_outer_height_) {
    outer_anchor_ = {Left(), Top()};
  }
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
  font_ = font;
  ApplyFont(*this, font);
}

TPosition TForm::Position() const {
  return position_;
}

void TForm::SetPosition(TPosition position) {
  position_ = position;
}

void TForm::ScaleBy(int numerator, int denominator) {
  if (numerator == denominator || denominator == 0) {
    return;
  }
  client_size_ = QSize(MulDiv(client_size_.width(), numerator, denominator),
                       MulDiv(client_size_.height(), numerator, denominator));
  ScaleChildren(*this, numerator, denominator);
  scale_numerator_ *= numerator;
  scale_denominator_ *= denominator;
  ApplySizeLimits();
  PlacesChanged(*this);
}

void TForm::PlaceLikeScaledChildren(QWidget& child) const {
  if (scale_numerator_ != scale_denominator_) {
    child.setGeometry(ScaleRect(child.geometry(), scale_numerator_, scale_denominator_));
  }
  PlacesChanged(child);
}

int TForm::TextHeight() const {
  return controls::TextHeight(font());
}

void TForm::ScaleToTextHeight(int designed_text_height) {
  ScaleBy(TextHeight(), designed_text_height);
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
  if (state & Qt::WindowMinimized) {
    return TWindowState::wsMinimized;
  }
  if (state & Qt::WindowMaximized) {
    return TWindowState::wsMaximized;
  }
  return TWindowState::wsNormal;
}

void TForm::Close() {
  close();
}

void TForm::closeEvent(QCloseEvent* event) {
  TCloseAction action = TCloseAction::caHide;
  const TCloseEvent handler = OnClose;
  const bool handled = RunGuarded([&] {
    if (handler) {
      handler(action);
    }
  });
  if (!handled || action == TCloseAction::caNone) {
    event->ignore();
    return;
  }
  if (IsMainForm(this)) {
    event->accept();
    Application->Terminate();
    return;
  }
  if (action == TCloseAction::caMinimize) {
    event->ignore();
    showMinimized();
    return;
  }
  event->accept();
}

void TForm::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  if (event->spontaneous()) {
    NoteWindowManagerActivity();
  }
}

void TForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A larger window (maximised) brings controls placed beyond the designed
  // size into view, and the designed size takes them away again.
  PlacesChanged(*this);
  if (event->spontaneous()) {
    NoteWindowManagerActivity();
  }
}

void TForm::NoteWindowManagerActivity() {
  if (!isVisible()) {
    return;
  }
  settle_timer_.start();
}

void TForm::ForgetPendingPlacements() {
  recentre_pending_ = false;
  unframed_placement_.reset();
  wanted_outer_width_.reset();
  wanted_outer_height_.reset();
}

void TForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_once_ || event->spontaneous()) {
    return;
  }
  shown_once_ = true;
  if (SurfaceMustFollowState() && windowHandle() != nullptr) {
    // Qt's own title bar asks the compositor for the maximised state
    // directly; the limits must be gone before its size arrives, which Qt
    // would otherwise cut to the fixed size.
    connect(windowHandle(), &QWindow::windowStateChanged, this, [this](Qt::WindowState state) {
      if (FillsScreen(state) && !fills_work_area_) {
        fills_work_area_ = true;
        ApplySizeLimits();
      }
    });
  }
  if (position_ == TPosition::poDesktopCenter) {
    // Before the window is on screen its frame is not known yet; the
    // placement is redone with the frame once the window manager has placed
    // the window.
    unframed_placement_.reset();
    PlaceAt(CentredOnDesktop());
    recentre_pending_ = true;
  }
  if (recentre_pending_ || unframed_placement_) {
    settle_timer_.start();
  }
}

void TForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) {
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool maximized = (windowState() & Qt::WindowMaximized) != 0;
    const bool became_maximized = maximized && (change->oldState() & Qt::WindowMaximized) == 0;
    if (became_maximized) {
      fills_work_area_ = true;
    } else if (!maximized) {
      fills_work_area_ = false;
    }
    ApplySizeLimits();
    NoteWindowManagerActivity();
    if (became_maximized) {
      Maximized();
    }
  }
}

bool TForm::event(QEvent* event) {
  const bool result = QWidget::event(event);
  if (event->type() == QEvent::WindowActivate && !activated_once_) {
    activated_once_ = true;
    // The window manager has framed the window by now: the centred placement
    // need not wait for it to settle.
    if ((recentre_pending_ || unframed_placement_) && !FrameExtra().isNull()) {
      WindowManagerSettled();
    }
    FocusFirstControl();
  }
  return result;
}

void TForm::PlaceAt(TPlacement wanted) {
  const TPlacement placed = Snapped(wanted);
  move(placed.x, placed.y);
}

TPlacement TForm::CentredOnDesktop() const {
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (primary == nullptr) {
    return {Left(), Top()};
  }
  const QRect desktop = primary->virtualGeometry();
  return CentredPlacement(desktop.width(), desktop.height(), Width(), Height());
}

TPlacement TForm::Snapped(TPlacement wanted) const {
  const QScreen* monitor = screen();
  if (monitor == nullptr) {
    return wanted;
  }
  const QRect work = monitor->availableGeometry();
  return SnapToScreenEdges(wanted, Width(), Height(), work.x() + work.width(),
                           work.y() + work.height());
}

void TForm::ApplySizeLimits() {
  if (fills_work_area_) {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  } else {
    setFixedSize(client_size_);
  }
}

QSize TForm::FrameExtra() const {
  return frameGeometry().size() - geometry().size();
}

void TForm::FocusFirstControl() {
  for (QWidget* w = nextInFocusChain(); w != nullptr && w != this; w = w->nextInFocusChain()) {
    if (isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
        w->focusProxy() == nullptr && w->isEnabled() && w->isVisibleTo(this)) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void TForm::WindowManagerSettled() {
  // Moving a maximised window would make the window manager restore it.
  const bool normal = WindowState() == TWindowState::wsNormal;
  if (wanted_outer_width_ || wanted_outer_height_) {
    if (normal) {
      const QSize extra = FrameExtra();
      if (wanted_outer_width_) {
        client_size_.setWidth(*wanted_outer_width_ - extra.width());
      }
      if (wanted_outer_height_) {
        client_size_.setHeight(*wanted_outer_height_ - extra.height());
      }
      ApplySizeLimits();
      if (!(TPlacement{Left(), Top()} == outer_anchor_)) {
        PlaceAt(outer_anchor_);
      }
    }
    wanted_outer_width_.reset();
    wanted_outer_height_.reset();
  }
  if (!normal) {
    unframed_placement_.reset();
    return;
  }
  if (recentre_pending_) {
    recentre_pending_ = false;
    PlaceAt(CentredOnDesktop());
    return;
  }
  if (unframed_placement_) {
    const TPlacement wanted = *unframed_placement_;
    unframed_placement_.reset();
    PlaceAt(wanted);
    return;
  }
  const TPlacement current{Left(), Top()};
  const TPlacement placed = Snapped(current);
  if (!(placed == current)) {
    move(placed.x, placed.y);
  }
}

}  // namespace tovrate::controls
