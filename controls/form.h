// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// TForm: a top-level window with a fixed client size, its own caption,
// colour and font, the screen snap, and creation and close events. Its
// methods live by concern: the properties in form.cpp, the scaling in
// form_scaling.cpp, the window manager's settle and snap in
// form_window_manager.cpp, the close protocol in form_close.cpp.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "controls/color.h"
#include "controls/events.h"
#include "controls/font.h"
#include "controls/screen_snap.h"
#include "controls/show_command.h"

namespace tovrate::controls {

// What a close does once the close handler has run: nothing (the window
// stays open), hide the window (the main window ends the application
// instead), or minimise it.
enum class TCloseAction { caNone, caHide, caMinimize };

// The close handler; it may change the proposed action.
using TCloseEvent = std::function<void(TCloseAction& action)>;

// Where the window opens: where it has been placed, or centred on the
// desktop when it is first shown.
enum class TPosition { poDesigned, poDesktopCenter };

class TForm : public QWidget {
  Q_OBJECT

 public:
  // A hidden top-level window named `name` (its objectName), placed at the
  // screen's top-left corner, with a caption bar, a system menu with the
  // close box and a minimise button, but no maximise or help button. The
  // user cannot resize it.
  explicit TForm(const QString& name);

  // The caption (UTF-8).
  std::string Caption() const;
  void SetCaption(const std::string& caption);

  // The size of the client area. The setters fix it: the user cannot
  // resize the window (a maximised window covers the work area instead).
  int ClientWidth() const;
  int ClientHeight() const;
  void SetClientWidth(int width);
  void SetClientHeight(int height);

  // The outer frame's top-left corner in screen pixels. Every placement goes
  // through the screen snap: at once for these setters, and for a move by
  // the user once the window manager has stopped moving the window.
  int Left() const;
  int Top() const;
  void SetLeft(int left);
  void SetTop(int top);

  // The outer size, frame and caption included. Until the window manager has
  // framed the window (and without one) the frame counts for nothing.
  int Width() const;
  int Height() const;
  // Sets the outer width (height) by fixing the client width (height) to it
  // less the frame, also in a maximised window; the top-left corner stays
  // and the window state is left as it is (an X11 window manager may end a
  // maximised state on its own). On Wayland, where a maximised surface must
  // keep the compositor's size, a maximised window asks for the normal
  // state instead, and the size follows once it is normal. Where the frame
  // changes with the new size, as when a maximised window loses its
  // borders, the size and the corner are corrected once the window manager
  // has placed the window.
  void SetOuterWidth(int width);
  void SetOuterHeight(int height);

  // The window colour, 0xRRGGBB; the platform's button face colour unless
  // set.
  TColor Color() const;
  void SetColor(TColor color);

  // The window font; controls without a font of their own use it.
  const TFont& Font() const;
  void SetFont(const TFont& font);

  // Where the window opens (poDesigned unless set). With poDesktopCenter the
  // first show places it centred on the whole virtual desktop, through the
  // screen snap.
  TPosition Position() const;
  void SetPosition(TPosition position);

  // Scales the client size and the position and size of every control, the
  // children of group boxes included, by numerator / denominator. Does
  // nothing when the two are equal or the denominator is 0.
  void ScaleBy(int numerator, int denominator);
  // The text height of the window font on this system (scaling.h TextHeight).
  int TextHeight() const;
  // Scales the layout (ScaleBy) by TextHeight() / designed_text_height when
  // the two differ. Call it once the layout is built, before the window is
  // shown.
  void ScaleToTextHeight(int designed_text_height);

  // Shows the window in `state`. A maximised window covers the work area,
  // although it has no maximise button; a minimised one is shown normal when
  // the user restores it.
  void Show(TWindowState state);
  TWindowState WindowState() const;

  // Closes the window as the close box does (see OnClose).
  void Close();

  // Runs once the form has been created (TApplication::CreateForm).
  TNotifyEvent OnCreate;
  // Runs through the event boundary whenever the window is closed by the
  // user (close box, system menu, Alt+F4) or by Close(); the action starts
  // as caHide. When the handler fails, or leaves caNone, the close is
  // abandoned and the window stays open. Otherwise the main window hides and
  // ends the application (TApplication::Terminate), whatever the action;
  // another window hides, or minimises for caMinimize.
  TCloseEvent OnClose;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Called each time the window becomes maximised.
  virtual void Maximized() {}
  // Places `child`, made after the layout was scaled, as the scaling placed
  // the children that were there.
  void PlaceLikeScaledChildren(QWidget& child) const;
  bool event(QEvent* event) override;

 private:
  // Sets up the wait for the window manager to settle (the constructor's
  // part of form_window_manager.cpp).
  void WatchWindowManager();
  // Moves the frame's top-left corner to `wanted` after the screen snap.
  void PlaceAt(TPlacement wanted);
  // The centred placement for the current outer size, before the snap.
  TPlacement CentredOnDesktop() const;
  // The snap of `wanted` for the window's current outer size and monitor.
  TPlacement Snapped(TPlacement wanted) const;
  // Fixes the client size, or lifts the limits while the window is shown
  // maximised.
  void ApplySizeLimits();
  // Outer size less client size.
  QSize FrameExtra() const;
  // Gives the focus to the first control of the tab order.
  void FocusFirstControl();
  // Runs once the window manager has stopped moving or resizing the window:
  // finishes the placements that need the frame, which is only known once
  // the window is on screen, and snaps a placement the user has made.
  void WindowManagerSettled();
  // Called for each move or resize by the window manager: restarts the wait
  // for the window manager to settle.
  void NoteWindowManagerActivity();
  // A placement by code wins over corrections still waiting for the window
  // manager.
  void ForgetPendingPlacements();
  // Places the frame's corner at `wanted` for SetLeft and SetTop. Before the
  // window manager has framed the window the snap can only use the client
  // size, so `wanted` is kept and snapped again with the real frame.
  void PlaceByCode(TPlacement wanted);
  // Fix the client width (height) without touching a wanted outer size.
  void FixClientWidth(int width);
  void FixClientHeight(int height);
  // Applies the client size as fixed, or, where a maximised surface must
  // keep the compositor's size, asks for the normal state and waits for it.
  void FixClientSize();

  QSize client_size_;
  TFont font_;
  TPosition position_ = TPosition::poDesigned;
  bool shown_once_ = false;
  bool activated_once_ = false;
  // Shown maximised: the client area follows the work area.
  bool fills_work_area_ = false;
  // The factor of every ScaleBy so far.
  int scale_numerator_ = 1;
  int scale_denominator_ = 1;
  // The centred placement of the first show, to be redone with the real
  // frame.
  bool recentre_pending_ = false;
  // A placement by code made before the frame was known, to be redone with
  // it.
  std::optional<TPlacement> unframed_placement_;
  // Outer sizes asked for, and the corner they keep, to be checked against
  // the real frame.
  std::optional<int> wanted_outer_width_;
  std::optional<int> wanted_outer_height_;
  TPlacement outer_anchor_;
  QTimer settle_timer_;
};

}  // namespace tovrate::controls
