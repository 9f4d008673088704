// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// TRichEdit: a read-only box of word-wrapped lines whose text and text
// colour the program sets. It has no scroll bars, a sunken border, and is no
// tab stop (a click still gives it the focus, so its text can be copied).
#pragma once

#include <QPlainTextEdit>
#include <string>
#include <vector>

#include "controls/color.h"
#include "controls/control.h"

namespace tovrate::controls {

class TRichEdit : public TControl<QPlainTextEdit, WithFont> {
  Q_OBJECT

 public:
  // An empty box named `name` inside `parent`.
  TRichEdit(QWidget* parent, const QString& name);

  // The lines joined by "\n".
  std::string Text() const;
  // Replaces the whole text; each "\r\n", "\r" or "\n" ends a line, and a
  // break at the very end adds no empty line. The empty text clears the box.
  void SetText(const std::string& text);
  // Appends one line (UTF-8, no line break in it); the empty text gives an
  // empty line.
  void AddLine(const std::string& line);
  // The lines, in order.
  const std::vector<std::string>& Lines() const;
  // Tells screen readers the whole text at once, wherever the focus is, as
  // a notification named after the box; each line is spoken as a sentence.
  // An empty box tells nothing.
  void AnnounceText();

  // The colour of the whole text, 0xRRGGBB.
  TColor FontColor() const;
  void SetFontColor(TColor color);

  // The background colour, 0xRRGGBB.
  TColor Color() const;
  void SetColor(TColor color);

 protected:
  // SetFont makes the font's colour the font colour.
  void FontSet(const TFont& font) override;

 private:
  // Shows lines_.
  void Render();

  std::vector<std::string> lines_;
  TColor font_color_ = clBlack;
};

}  // namespace tovrate::controls
