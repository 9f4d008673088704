// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The placement, scaling and filter arithmetic of the frame, as tables.
#include <gtest/gtest.h>

#include <QFont>

#include "controls/open_dialog.h"
#include "controls/scaling.h"
#include "controls/screen_snap.h"
#include "controls/show_command.h"

namespace tovrate::controls {
namespace {

struct SnapCase {
  TPlacement wanted;
  TPlacement placed;
};

// A 303 x 436 window on a work area whose right and bottom edges are 1024 and
// 738 (a 30 px panel at the bottom of a 1024 x 768 screen).
TEST(ScreenSnap, SnapsToTheScreenEdgesWithinNinePixels) {
  const SnapCase cases[] = {
      {{0, 0}, {0, 0}},                // both 0: no snap at all
      {{1, 1}, {0, 0}},                // the first-start default corner
      {{9, -9}, {0, 0}},               // |x| and |y| below 10
      {{10, -10}, {10, -10}},          // 10 is too far
      {{5, 200}, {0, 200}},            // left edge only
      {{300, 3}, {300, 0}},            // top edge only
      {{712, 200}, {721, 200}},        // right edge 1015: 9 px short of 1024
      {{730, 200}, {721, 200}},        // right edge 1033: 9 px beyond
      {{711, 200}, {711, 200}},        // right edge 1014: 10 px short
      {{200, 293}, {200, 302}},        // bottom edge 729: 9 px short of 738
      {{200, 292}, {200, 292}},        // bottom edge 728: 10 px short
      {{0, 301}, {0, 302}},            // x is 0 but y is not: the snap acts
      {{-2000, 5000}, {-2000, 5000}},  // far outside stays outside
  };
  for (const SnapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "wanted " << c.wanted.x << "," << c.wanted.y);
    const TPlacement placed = SnapToScreenEdges(c.wanted, 303, 436, 1024, 738);
    EXPECT_EQ(placed, c.placed) << "placed " << placed.x << "," << placed.y;
  }
}

// On a work area narrower than the window plus the snap distance the right
// edge check comes after the left one and wins.
TEST(ScreenSnap, RightEdgeCheckComesAfterTheLeftOne) {
  EXPECT_EQ(SnapToScreenEdges({3, 100}, 303, 436, 308, 1000), (TPlacement{5, 100}));
  EXPECT_EQ(SnapToScreenEdges({100, 4}, 303, 436, 1000, 440), (TPlacement{100, 4}));
}

TEST(CentredPlacement, HalvesTheRestTruncatingAndNeverGoesNegative) {
  struct Case {
    int desktop_width, desktop_height, width, height;
    TPlacement placed;
  };
  const Case cases[] = {
      {1024, 768, 303, 436, {360, 166}},   // 721/2 = 360.5 -> 360, 332/2
      {1920, 1080, 297, 434, {811, 323}},  // 1623/2, 646/2
      {800, 600, 800, 600, {0, 0}},
      {200, 300, 303, 436, {0, 0}},         // -103/2 and -136/2: raised to 0
      {3840, 1080, 303, 436, {1768, 322}},  // two monitors side by side
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " on " << c.desktop_width
                                    << "x" << c.desktop_height);
    EXPECT_EQ(CentredPlacement(c.desktop_width, c.desktop_height, c.width, c.height), c.placed);
  }
}

TEST(Scaling, MulDivRoundsHalvesAwayFromZero) {
  struct Case {
    int value, numerator, denominator, result;
  };
  const Case cases[] = {
      {295, 16, 13, 363},        // 363.08
      {409, 16, 13, 503},        // 503.38
      {13, 15, 26, 8},           // 7.5 -> 8
      {-13, 15, 26, -8},         // -7.5 -> -8
      {7, 12, 13, 6},            // 6.46
      {1 << 30, 3, 1 << 29, 6},  // the product needs 64 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " * " << c.numerator << " / " << c.denominator);
    EXPECT_EQ(MulDiv(c.value, c.numerator, c.denominator), c.result);
  }
}

TEST(Scaling, ScaledRectanglesKeepTouchingEdges) {
  // Two controls side by side at 120 + 41 and 161 + 3 stay flush at 14/13.
  const QRect left = ScaleRect(QRect(120, 16, 41, 23), 14, 13);
  const QRect right = ScaleRect(QRect(161, 16, 3, 16), 14, 13);
  EXPECT_EQ(left.x() + left.width(), right.x());
  EXPECT_EQ(left, QRect(129, 17, 44, 25));
}

TEST(Scaling, WindowFontCountsThirteenPixels) {
  // Liberation Sans at 11 px: ascent 9.95 and descent 2.33, each rounded up.
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  EXPECT_EQ(TextHeight(font), 13);
}

TEST(ShowCommand, OnlyTheTwoKnownWordsChangeTheState) {
  EXPECT_EQ(ParseShowCommand("maximized"), TWindowState::wsMaximized);
  EXPECT_EQ(ParseShowCommand("minimized"), TWindowState::wsMinimized);
  for (const char* other : {"", "normal", "Maximized", "maximised", " maximized", "3"}) {
    SCOPED_TRACE(testing::Message() << '"' << other << '"');
    EXPECT_EQ(ParseShowCommand(other), TWindowState::wsNormal);
  }
}

TEST(OpenDialogFilter, PairsBecomeQtNameFilters) {
  EXPECT_EQ(
      NameFilters("MP3 Файл|*.mp3|WAV Файл|*.wav|OGG Файл|*.ogg|AC3 Файл|*.ac3|Все файлы|*.*"),
      (QStringList{QStringLiteral("MP3 Файл (*.mp3)"), QStringLiteral("WAV Файл (*.wav)"),
                   QStringLiteral("OGG Файл (*.ogg)"), QStringLiteral("AC3 Файл (*.ac3)"),
                   QStringLiteral("Все файлы (*)")}));
  EXPECT_EQ(NameFilters("Sound|*.mp3;*.wav|Dangling"),
            QStringList{QStringLiteral("Sound (*.mp3 *.wav)")});
  EXPECT_EQ(NameFilters("Any|*.txt; *.*"), QStringList{QStringLiteral("Any (*.txt *)")});
  EXPECT_TRUE(NameFilters("").isEmpty());
}

}  // namespace
}  // namespace tovrate::controls
