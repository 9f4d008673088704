// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// TGroupBox: a framed panel with its caption at the top left. Its children
// are placed relative to its own top-left corner; it takes no focus. Its
// font is the caption's, and children without a font of their own use it
// too.
#pragma once

#include <QGroupBox>
#include <string>

#include "controls/control.h"

namespace tovrate::controls {

class TGroupBox : public TControl<QGroupBox, WithFont> {
  Q_OBJECT

 public:
  // An empty group box named `name` inside `parent`.
  TGroupBox(QWidget* parent, const QString& name);

  // The caption (UTF-8).
  std::string Caption() const;
  void SetCaption(const std::string& caption);
};

}  // namespace tovrate::controls
