// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The target-size box and its disc label.
#include "calc/target_size.h"
#include "ui/calc_texts_shown.h"
#include "ui/main_window.h"

namespace tovrate::ui {

using controls::TComboBox;
using controls::TLabel;

namespace {

// targetSizeBox and discLabel as the target-size rules see them.
class TargetSizeWindowAdapter : public TTargetSizeWindow {
 public:
  TargetSizeWindowAdapter(TComboBox& box, TLabel& label) : box_(box), label_(label) {}
  std::string Text() const override { return box_.Text(); }
  void SetText(const std::string& text) override { box_.SetText(text); }
  int ItemIndex() const override { return box_.ItemIndex(); }
  void SetDiscLabel(std::string_view label) override { label_.SetCaption(CalcText(label)); }

 private:
  TComboBox& box_;
  TLabel& label_;
};

}  // namespace

void TMainWindow::TargetSizeKeyPress(char32_t& key) {
  TargetSizeWindowAdapter box(*targetSizeBox, *discLabel);
  if (!TargetSizeKeyPressed(box, key)) {
    key = 0;
  }
}

void TMainWindow::TargetSizeChange() {
  TargetSizeWindowAdapter box(*targetSizeBox, *discLabel);
  TargetSizeChanged(box);
}

void TMainWindow::LabelRefreshTick() {
  TargetSizeWindowAdapter box(*targetSizeBox, *discLabel);
  TargetSizeRefreshed(box);
}

}  // namespace tovrate::ui
