// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "controls/font.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QPalette>
#include <QStringList>
#include <QWidget>

#include "controls/palette_color.h"

namespace tovrate::controls {

namespace {

// fontconfig maps "MS Sans Serif" and "Arial" to Liberation Sans, which has
// Arial's metrics; it stands in where a family is missing, as the aliases
// would have it.
constexpr auto kSubstituteFamily = "Liberation Sans";

// The installed family that shows `name`: the family itself, else the
// substitute. Looked up once per name, so that no font is ever built around
// a missing family, which would make Qt work out a fallback list each time.
QString InstalledFamily(const std::string& name) {
  static QHash<QString, QString> resolved;
  const QString family = QString::fromStdString(name);
  const auto known = resolved.constFind(family);
  if (known != resolved.constEnd()) {
    return *known;
  }
  // The list, not hasFamily: that asks fontconfig to resolve a missing name
  // as an alias, which costs more than all the rest of a font.
  const QStringList installed_families = QFontDatabase::families();
  QString installed = family;
  if (!installed_families.contains(family) && installed_families.contains(kSubstituteFamily)) {
    installed = QString::fromLatin1(kSubstituteFamily);
  }
  resolved.insert(family, installed);
  return installed;
}

}  // namespace

TFont WindowFont() {
  return TFont{};
}

TFont ArialFont() {
  TFont font;
  font.name = "Arial";
  font.charset = RUSSIAN_CHARSET;
  return font;
}

QFont QtFont(const TFont& font) {
  QFont qfont(InstalledFamily(font.name));
  qfont.setPixelSize(font.height);
  qfont.setBold(font.bold);
  // Full hinting rounds the advances at these small sizes much as the
  // designed layout's renderer did, which keeps captions inside their boxes.
  qfont.setHintingPreference(QFont::PreferFullHinting);
  return qfont;
}

void ApplyFont(QWidget& widget, const TFont& font) {
  const QFont qfont = QtFont(font);
  // A control whose font is its parent's inherits it, so that a font change
  // of the window reaches it and nothing is resolved twice.
  if (qfont != widget.font() || widget.isWindow()) {
    widget.setFont(qfont);
  }
  SetPaletteColor(widget, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, font.color);
}

}  // namespace tovrate::controls
