#include "controls/palette_color.h"

#include <QWidget>

namespace tovrate::controls {

namespace {

// The bits of a palette's resolve mask that stand for `role` in all groups.
QPalette::ResolveMask RoleBits(QPalette::ColorRole role) {
  QPalette probe;
  probe.setResolveMask(0);
  probe.setColor(role, QColor(Qt::black));
  return probe.resolveMask();
}

}  // namespace

void SetPaletteColor(QWidget& widget, QPalette::ColorRole role, TColor color) {
  QPalette palette = widget.palette();
  if (IsSystemColor(color)) {
    palette.setResolveMask(palette.resolveMask() & ~RoleBits(role));
  } else {
    palette.setColor(role, QColor(QRgb(0xFF000000u | color)));
  }
  widget.setPalette(palette);
}

TColor PaletteColor(const QWidget& widget, QPalette::ColorRole role) {
  return widget.palette().color(role).rgb() & 0xFFFFFFu;
}

}  // namespace tovrate::controls
