// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// TControl: what every control kind shares. A control is a Qt widget made
// inside a parent with an objectName and placed by SetBounds; the kinds that
// show a hint or take a font say so with WithHint and WithFont. A control is
// seen, reached by Tab and reported to screen readers only while it is shown
// and lies on its window (on_window.h).
#pragma once

#include <QString>
#include <QWheelEvent>
#include <QWidget>
#include <string>
#include <type_traits>

#include "controls/application_style.h"
#include "controls/font.h"
#include "controls/on_window.h"

namespace tovrate::controls {

// The members a control kind takes beyond its bounds. A kind without one has
// no such member at all, so the form's builder neither sets a hint nor a
// font on it.
struct WithHint {};
struct WithFont {};
// A kind whose value the mouse wheel changes only while it has the focus, so
// that scrolling over the window changes nothing by accident.
struct WithFocusedWheel {};

template <class Option, class... Options>
inline constexpr bool kHasOption = (std::is_same_v<Option, Options> || ...);

template <class QtWidget, class... Options>
class TControl : public QtWidget, public TPlacedControl {
 public:
  // Places the control at (left, top) in its parent, with the outer size.
  // The control and the controls inside it are shown to Qt as they now lie.
  void SetBounds(int left, int top, int width, int height) {
    this->setGeometry(left, top, width, height);
    BoundsSet();
    PlacesChanged(*this);
  }

  // Shows (`visible`) or hides the control. Qt sees it shown only while it
  // also lies on its window; off the window it is hidden, so that it takes
  // no focus and no screen reader finds it showing, and it comes back once
  // it lies there. Its focus policy stays: Qt's setTabOrder ignores a
  // control without one, which would lose the control's place in the order.
  void setVisible(bool visible) override {
    shown_ = visible;
    ShowAsPlaced(true);
  }

  void PlaceChanged() override { ShowAsPlaced(false); }

  // Shows `hint` (UTF-8) as the tooltip for kHintShowMs (2500 ms); an empty
  // hint shows none.
  void SetHint(const std::string& hint) requires(kHasOption<WithHint, Options...>) {
    ApplyHint(*this, hint);
  }

  // The name that screen readers speak for the control (UTF-8).
  void SetAccessibleName(const std::string& name) {
    this->setAccessibleName(QString::fromStdString(name));
    AccessibleNameSet(name);
  }

  // Applies `font` (ApplyFont).
  void SetFont(const TFont& font) requires(kHasOption<WithFont, Options...>) {
    ApplyFont(*this, font);
    FontSet(font);
  }

 protected:
  // A QtWidget inside `parent`, with objectName `name`. The `leading`
  // arguments go to the Qt constructor before the parent.
  template <class... Leading>
  TControl(QWidget* parent, const QString& name, Leading... leading)
      : QtWidget(leading..., parent) {
    this->setObjectName(name);
  }

  // The wheel reaches a WithFocusedWheel kind only while it has the focus.
  void wheelEvent(QWheelEvent* event) override {
    if constexpr (kHasOption<WithFocusedWheel, Options...>) {
      if (!this->hasFocus()) {
        event->ignore();
        return;
      }
    }
    QtWidget::wheelEvent(event);
  }

  // For a kind whose own state follows its bounds or font: called at the end
  // of SetBounds and of SetFont.
  virtual void BoundsSet() {}
  virtual void FontSet(const TFont& /*font*/) {}
  // For a kind with an inner part that screen readers speak on its own:
  // called at the end of SetAccessibleName.
  virtual void AccessibleNameSet(const std::string& /*name*/) {}

 private:
  // Hands Qt the visibility that the control's wish and place give: always
  // for a wish (a control made after its window was shown needs its show),
  // only on a change for a new place.
  void ShowAsPlaced(bool wished) {
    const bool seen = shown_ && LiesOnWindow(*this);
    if (!wished && seen == seen_) {
      return;
    }
    seen_ = seen;
    QtWidget::setVisible(seen);
  }

  // What the program asked for: a new control is shown with its parent.
  bool shown_ = true;
  // What Qt was last told.
  bool seen_ = true;
};

}  // namespace tovrate::controls
