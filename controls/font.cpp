#include "controls/font.h"

#include <QFont>
#include <QWidget>

#include "controls/palette_color.h"

namespace tovrate::controls {

TFont WindowFont() {
  return TFont{};
}

TFont ArialFont() {
  TFont font;
  font.name = "Arial";
  font.charset = RUSSIAN_CHARSET;
  return font;
}

void ApplyFont(QWidget& widget, const TFont& font) {
  QFont qfont(QString::fromStdString(font.name));
  // fontconfig maps "MS Sans Serif" and "Arial" to Liberation Sans, which has
  // Arial's metrics; naming it as the fallback keeps that true where the
  // aliases are not configured.
  qfont.setFamilies({QString::fromStdString(font.name), QStringLiteral("Liberation Sans")});
  qfont.setPixelSize(font.height);
  qfont.setBold(font.bold);
  // Full hinting rounds the advances at these small sizes much as the
  // designed layout's renderer did, which keeps captions inside their boxes.
  qfont.setHintingPreference(QFont::PreferFullHinting);
  widget.setFont(qfont);
  for (const QPalette::ColorRole role :
       {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    SetPaletteColor(widget, role, font.color);
  }
}

}  // namespace tovrate::controls
