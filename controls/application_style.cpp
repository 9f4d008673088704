// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/application_style.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <QWidget>

namespace tovrate::controls {

// Adjusts the platform's style in a few places and passes every other question on to QProxyStyle.
// The metric and rectangle overrides size the marks and place the captions, and drawComplexControl
// asks subControlRect for the caption's place, so the gap in a group box's frame follows the same
// indent as its text. ApplyHint sets how long a hint stays, while styleHint sets how long it takes
// to appear.
int TApplicationStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                 QStyleHintReturn* returnData) const {
  if (hint == SH_ToolTip_WakeUpDelay) {
    return kHintPauseMs;
  }
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int TApplicationStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                   const QWidget* widget) const {
  switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
      return kMarkSize;
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
      return kMarkSpacing;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

QRect TApplicationStyle::subElementRect(SubElement element, const QStyleOption* option,
                                        const QWidget* widget) const {
  // Qt's check box and radio button test a click against this rectangle, so blank space beside a
  // short caption counts too.
  if (element == SE_CheckBoxClickRect || element == SE_RadioButtonClickRect) {
    return option->rect;
  }
  return QProxyStyle::subElementRect(element, option, widget);
}

QRect TApplicationStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                        SubControl sub_control, const QWidget* widget) const {
  const QRect rect = QProxyStyle::subControlRect(control, option, sub_control, widget);
  // The label and the tick mark move together. A caption the base style puts at x 0 moves to x 8;
  // with the 2 px gap cut in drawComplexControl, 6 px of the top line stay visible to its left.
  if (control == CC_GroupBox &&
      (sub_control == SC_GroupBoxLabel || sub_control == SC_GroupBoxCheckBox)) {
    return rect.translated(kCaptionIndent, 0);
  }
  return rect;
}

void TApplicationStyle::drawComplexControl(ComplexControl control,
                                           const QStyleOptionComplex* option, QPainter* painter,
                                           const QWidget* widget) const {
  const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  // Flat boxes, and calls that don't ask for the frame, are left wholly to the base style.
  if (control != CC_GroupBox || group == nullptr || (group->subControls & SC_GroupBoxFrame) == 0 ||
      (group->features & QStyleOptionFrame::Flat) != 0) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  const QRect caption = group->text.isEmpty()
                            ? QRect()
                            : subControlRect(CC_GroupBox, option, SC_GroupBoxLabel, widget);
  QRect frame = option->rect;
  if (!caption.isNull()) {
    // A caption from y 0 with height 16 has its center at y 7, so the top line runs there.
    frame.setTop(caption.center().y());
  }
  painter->save();
  // The line stops short of the caption on both sides.
  painter->setClipRegion(QRegion(option->rect).subtracted(caption.adjusted(-2, 0, 2, 0)));
  // Etched: a shadow rectangle with a light one 1 px right and down.
  const QRect outer = frame.adjusted(0, 0, -2, -2);
  painter->setPen(option->palette.color(QPalette::Dark));
  painter->drawRect(outer);
  painter->setPen(option->palette.color(QPalette::Light));
  painter->drawRect(outer.translated(1, 1));
  painter->restore();

  // The base style gets a copy without the frame flag; otherwise it would draw its own frame over
  // this one.
  QStyleOptionGroupBox rest = *group;
  rest.subControls &= ~SC_GroupBoxFrame;
  QProxyStyle::drawComplexControl(control, &rest, painter, widget);
}

void ApplyHint(QWidget& widget, const std::string& hint) {
  widget.setToolTip(QString::fromStdString(hint));
  // The duration belongs to the widget; without it Qt works one out from the length of the text.
  widget.setToolTipDuration(kHintShowMs);
}

void InstallApplicationStyle() {
  QApplication::setStyle(new TApplicationStyle);
}

}  // namespace tovrate::controls
