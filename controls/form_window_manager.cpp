// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// TForm and the window manager: the wait for it to settle, the screen snap,
// the placements that need the frame, and the maximised state.
#include <QGuiApplication>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include "controls/form.h"
#include "controls/on_window.h"

namespace tovrate::controls {

namespace {

// A move or resize by the window manager counts as finished when nothing
// further has come for this long; only then is it snapped, so that a drag is
// not fought.
constexpr int kSettleMs = 200;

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

void TForm::WatchWindowManager() {
  settle_timer_.setSingleShot(true);
  settle_timer_.setInterval(kSettleMs);
  connect(&settle_timer_, &QTimer::timeout, this, [this] { WindowManagerSettled(); });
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

void TForm::PlaceByCode(TPlacement wanted) {
  ForgetPendingPlacements();
  PlaceAt(wanted);
  if (!activated_once_) {
    unframed_placement_ = wanted;
    NoteWindowManagerActivity();
  }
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
    // The placement waits until the window is normal again: dropped, it
    // left a window maximised before it settled (a click on the title bar
    // during a slow start) at the place the platform gave it, which on
    // Wayland, where a client is never told its place, is stored at close.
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
