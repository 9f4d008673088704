// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// TForm's scaling of the layout to the window font's text height.
#include <QGroupBox>

#include "controls/form.h"
#include "controls/on_window.h"
#include "controls/scaling.h"

namespace tovrate::controls {

namespace {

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

}  // namespace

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

}  // namespace tovrate::controls
