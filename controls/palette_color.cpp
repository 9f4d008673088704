// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/palette_color.h"

#include <QWidget>
#include <array>
#include <cstddef>

namespace tovrate::controls {

namespace {

// The bits of a palette's resolve mask that stand for `role` in all groups,
// worked out once from a probe palette.
QPalette::ResolveMask RoleBits(QPalette::ColorRole role) {
  static const auto bits = [] {
    std::array<QPalette::ResolveMask, QPalette::NColorRoles> table{};
    for (int each = 0; each < QPalette::NColorRoles; ++each) {
      QPalette probe;
      probe.setResolveMask(0);
      probe.setColor(static_cast<QPalette::ColorRole>(each), QColor(Qt::black));
      table[static_cast<std::size_t>(each)] = probe.resolveMask();
    }
    return table;
  }();
  return bits[static_cast<std::size_t>(role)];
}

}  // namespace

QColor ToQColor(TColor color) {
  return QColor(QRgb(0xFF000000u | color));
}

void SetPaletteColor(QWidget& widget, std::initializer_list<QPalette::ColorRole> roles,
                     TColor color) {
  QPalette palette = widget.palette();
  for (const QPalette::ColorRole role : roles) {
    if (IsSystemColor(color)) {
      palette.setResolveMask(palette.resolveMask() & ~RoleBits(role));
    } else {
      palette.setColor(role, ToQColor(color));
    }
  }
  widget.setPalette(palette);
}

void SetPaletteColor(QWidget& widget, QPalette::ColorRole role, TColor color) {
  SetPaletteColor(widget, {role}, color);
}

TColor PaletteColor(const QWidget& widget, QPalette::ColorRole role) {
  return widget.palette().color(role).rgb() & 0xFFFFFFu;
}

}  // namespace tovrate::controls
