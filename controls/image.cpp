// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/image.h"

#include <QPainter>

namespace tovrate::controls {

TImage::TImage(QWidget* parent, const QString& name) : TControl(parent, name) {}

void TImage::BoundsSet() {
  // With AutoSize and a 40x30 picture, new bounds of 100x100 shrink back to 40x30 here.
  FitToPicture();
}

void TImage::SetPicture(const QPixmap& picture) {
  picture_ = picture;
  FitToPicture();
  // Setting a picture of the same size resizes nothing, so the repaint has to be asked for.
  update();
}

bool TImage::AutoSize() const {
  return auto_size_;
}

void TImage::SetAutoSize(bool auto_size) {
  auto_size_ = auto_size;
  FitToPicture();
}

void TImage::paintEvent(QPaintEvent* /*event*/) {
  if (picture_.isNull()) {
    return;
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture_);
}

void TImage::FitToPicture() {
  if (auto_size_ && !picture_.isNull()) {
    // The size in logical units: a 200x100 pixmap with device pixel ratio 2 gives 100x50.
    resize(picture_.deviceIndependentSize().toSize());
  }
}

}  // namespace tovrate::controls
