// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// TImage: shows a picture at its top-left corner, neither stretched nor
// centred. With AutoSize its size is the picture's, also after SetBounds.
#pragma once

#include <QPixmap>
#include <QWidget>

#include "controls/control.h"

namespace tovrate::controls {

class TImage : public TControl<QWidget> {
  Q_OBJECT

 public:
  // An empty image named `name` inside `parent`, AutoSize off.
  TImage(QWidget* parent, const QString& name);

  // The picture; with AutoSize the image takes its size.
  void SetPicture(const QPixmap& picture);

  // Whether the image's size follows the picture; turning it on resizes the
  // image to the picture at once.
  bool AutoSize() const;
  void SetAutoSize(bool auto_size);

 protected:
  // With AutoSize and a picture, the size stays the picture's.
  void BoundsSet() override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Resizes to the picture when AutoSize is on and there is one.
  void FitToPicture();

  QPixmap picture_;
  bool auto_size_ = false;
};

}  // namespace tovrate::controls
