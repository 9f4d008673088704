#include "controls/application_style.h"

#include <QApplication>
#include <QWidget>

namespace tovrate::controls {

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

void ApplyHint(QWidget& widget, const std::string& hint) {
  widget.setToolTip(QString::fromStdString(hint));
  widget.setToolTipDuration(kHintShowMs);
}

void InstallApplicationStyle() {
  QApplication::setStyle(new TApplicationStyle);
}

}  // namespace tovrate::controls
