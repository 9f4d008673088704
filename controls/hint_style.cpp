/*
 * Answers one style query itself, the tooltip wake-up delay, and hands the others to the wrapped
 * base style; InstallHintStyle puts this in force for the whole application.
 */
#include "controls/hint_style.h"

#include <QApplication>

namespace tovrate::controls {

int THintStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
  if (hint == SH_ToolTip_WakeUpDelay) {
    return kHintPauseMs;
  }
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void InstallHintStyle() {
  QApplication::setStyle(new THintStyle);
}

}  // namespace tovrate::controls
