// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// TBevel: one etched horizontal line along its top edge, lowered (a shadow
// line with a highlight line below it).
#pragma once

#include <QWidget>

#include "controls/control.h"

namespace tovrate::controls {

class TBevel : public TControl<QWidget> {
  Q_OBJECT

 public:
  // A bevel named `name` inside `parent`. Mouse events pass through it to
  // whatever lies below.
  TBevel(QWidget* parent, const QString& name);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tovrate::controls
