// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The static controls: rich edit lines and colours, and what the image,
// bevel and shape paint.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <string>
#include <vector>

#include "controls/bevel.h"
#include "controls/group_box.h"
#include "controls/image.h"
#include "controls/rich_edit.h"
#include "controls/shape.h"

namespace tovrate::controls {
namespace {

using Lines = std::vector<std::string>;

// Sets up rich edit, image, bevel, shape and group box directly in code, and checks their state
// and the pixels they paint. The painting tests give a control its bounds, render it through this
// helper and compare single pixels with expected colours. The result is a snapshot, so a test that
// changes a colour has to paint again before it looks.
QImage Painted(QWidget& widget) {
  return widget.grab().toImage();
}

// An empty text has no lines, while an appended empty line counts as one. The plain text is "" in
// both cases, so the line list cannot be derived from the text alone.
TEST(RichEdit, LinesFollowTextWritesAndAppends) {
  TRichEdit edit(nullptr, QStringLiteral("RichEdit1"));
  EXPECT_TRUE(edit.Lines().empty());
  edit.SetText("В зависимости от введенных Вами данных");
  EXPECT_EQ(edit.Lines(), Lines{"В зависимости от введенных Вами данных"});
  edit.SetText("");
  EXPECT_TRUE(edit.Lines().empty());
  edit.AddLine("");  // an empty first line, then a second one below it
  edit.AddLine("Битрейт видео: 1106");
  EXPECT_EQ(edit.Lines(), (Lines{"", "Битрейт видео: 1106"}));
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("\nБитрейт видео: 1106"));
  // Carriage return with line feed, a lone carriage return and a lone line feed each end one line.
  // The final line feed adds no empty fifth line, and Text() returns the lines joined by "\n".
  edit.SetText("a\r\nb\rc\nd\n");
  EXPECT_EQ(edit.Lines(), (Lines{"a", "b", "c", "d"}));
  EXPECT_EQ(edit.Text(), "a\nb\nc\nd");
}

TEST(RichEdit, IsReadOnlyWithoutScrollBarsOrTabStop) {
  TRichEdit edit(nullptr, QStringLiteral("RichEdit1"));
  EXPECT_TRUE(edit.isReadOnly());
  EXPECT_EQ(edit.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(edit.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(edit.lineWrapMode(), QPlainTextEdit::WidgetWidth);
  // Only the Tab bit is tested, so a focus policy that accepts clicks would still pass.
  EXPECT_FALSE(edit.focusPolicy() & Qt::TabFocus);
  EXPECT_EQ(edit.frameShadow(), QFrame::Sunken);
}

TEST(RichEdit, FontColourAndBackgroundAreSetByCode) {
  TRichEdit edit(nullptr, QStringLiteral("RichEdit1"));
  TFont font = ArialFont();
  font.bold = true;
  font.color = clNavy;
  edit.SetFont(font);
  EXPECT_EQ(edit.FontColor(), clNavy);
  // Replaces the colour that came with the font; the palette must follow, because the text is
  // drawn from it.
  edit.SetFontColor(clRed);
  EXPECT_EQ(edit.FontColor(), clRed);
  EXPECT_EQ(edit.palette().color(QPalette::Text), QColor(0xFF, 0, 0));
  edit.SetColor(clCream);
  EXPECT_EQ(edit.Color(), clCream);
}

TEST(Image, ShowsThePictureAtItsTopLeftAndAutoSizes) {
  QPixmap picture(30, 10);
  picture.fill(Qt::blue);
  TImage image(nullptr, QStringLiteral("Image1"));
  image.SetBounds(0, 0, 50, 20);
  image.SetPicture(picture);
  EXPECT_EQ(image.size(), QSize(50, 20));  // no automatic sizing yet
  const QImage painted = Painted(image);
  EXPECT_EQ(painted.pixelColor(0, 0), QColor(Qt::blue));
  // The last pixel of the 30 by 10 picture. The point (40, 15) below lies inside the 50 by 20
  // control but outside the picture.
  EXPECT_EQ(painted.pixelColor(29, 9), QColor(Qt::blue));
  EXPECT_NE(painted.pixelColor(40, 15), QColor(Qt::blue));  // not stretched
  image.SetAutoSize(true);
  EXPECT_EQ(image.size(), QSize(30, 10));
  // With automatic sizing on, the picture's size wins over the requested 295 by 64.
  image.SetBounds(0, 0, 295, 64);
  EXPECT_EQ(image.size(), QSize(30, 10));
}

TEST(Bevel, DrawsOneLoweredLineAlongItsTop) {
  TBevel bevel(nullptr, QStringLiteral("Bevel1"));
  bevel.SetBounds(0, 64, 297, 9);
  const QImage painted = Painted(bevel);
  // The colours come from the bevel's own palette, so the test does not depend on the desktop's
  // colour scheme. Row 0 is the dark line and row 1 the light one; row 5 lies below both.
  const QRgb shadow = bevel.palette().color(QPalette::Dark).rgb();
  const QRgb light = bevel.palette().color(QPalette::Light).rgb();
  EXPECT_EQ(painted.pixel(0, 0), shadow);
  EXPECT_EQ(painted.pixel(296, 0), shadow);
  EXPECT_EQ(painted.pixel(150, 1), light);
  EXPECT_NE(painted.pixel(150, 5), shadow);
  EXPECT_TRUE(bevel.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(Shape, FillsWithItsBrushInsideABlackOutline) {
  TShape shape(nullptr, QStringLiteral("Shape1"));
  shape.SetBounds(60, 20, 21, 8);
  shape.SetBrushColor(clSilver);
  shape.SetHint("Индикатор Scroll Lock");
  EXPECT_EQ(shape.toolTip(), QStringLiteral("Индикатор Scroll Lock"));
  EXPECT_EQ(shape.toolTipDuration(), 2500);
  QImage painted = Painted(shape);
  EXPECT_EQ(painted.pixelColor(0, 0), QColor(Qt::black));
  // The bottom right corner of the 21 by 8 shape. The outline is one pixel thick, as the brush
  // colour at (1, 1) shows further down.
  EXPECT_EQ(painted.pixelColor(20, 7), QColor(Qt::black));
  EXPECT_EQ(painted.pixelColor(10, 0), QColor(Qt::black));
  EXPECT_EQ(painted.pixelColor(10, 4), QColor(0xC0, 0xC0, 0xC0));
  shape.SetBrushColor(clLime);
  EXPECT_EQ(shape.BrushColor(), clLime);
  painted = Painted(shape);
  EXPECT_EQ(painted.pixelColor(10, 4), QColor(0, 0xFF, 0));
  EXPECT_EQ(painted.pixelColor(1, 1), QColor(0, 0xFF, 0));
}

TEST(GroupBox, TakesNoFocusAndPlacesChildrenFromItsCorner) {
  QWidget window;
  TGroupBox box(&window, QStringLiteral("GroupBox1"));
  box.SetBounds(8, 72, 281, 49);
  box.SetCaption("Видео");
  EXPECT_EQ(box.Caption(), "Видео");
  EXPECT_EQ(box.focusPolicy(), Qt::NoFocus);
  QWidget child(&box);
  child.setGeometry(120, 16, 41, 23);
  // The child's place counts from the box's outer corner, not from below the caption: 8 + 120 =
  // 128 and 72 + 16 = 88.
  EXPECT_EQ(child.mapTo(&window, QPoint(0, 0)), QPoint(128, 88));
}

}  // namespace
}  // namespace tovrate::controls
