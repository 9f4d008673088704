// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Making one control of the main window from its layout row: its caption or
// text, font, hint and bounds.
#pragma once

#include <QString>
#include <QWidget>
#include <string>

#include "controls/font.h"
#include "ui/main_window_layout.h"
#include "ui/main_window_texts.h"

namespace tovrate::ui {

// The font of the layout's font kind.
controls::TFont LayoutFont(FontId id);

// A new control of kind T, a child of `parent`, set up from `row`.
template <class T>
T* MakeControl(const ControlLayout& row, QWidget* parent) {
  auto* control = new T(parent, QString::fromUtf8(row.name.data(), row.name.size()));
  // The font first, so that a control that measures its caption does so in
  // its own font.
  if constexpr (requires { control->SetFont(LayoutFont(row.font)); }) {
    control->SetFont(LayoutFont(row.font));
  }
  // Captions that are no words (":", "...") have no translation and stay.
  const std::string caption = WindowText(row.caption);
  if constexpr (requires { control->SetCaption(caption); }) {
    control->SetCaption(caption);
  } else if constexpr (requires { control->SetText(caption); }) {
    if (!caption.empty()) {
      control->SetText(caption);
    }
  }
  if constexpr (requires { control->SetHint(caption); }) {
    if (!row.hint.empty()) {
      control->SetHint(WindowText(row.hint));
    }
  }
  if constexpr (requires { control->SetItemHeight(row.item_height); }) {
    if (row.item_height > 0) {
      control->SetItemHeight(row.item_height);
    }
  }
  control->SetBounds(row.left, row.top, row.width, row.height);
  return control;
}

}  // namespace tovrate::ui
