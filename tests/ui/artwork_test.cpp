// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The built-in pictures for screens of every device pixel ratio: the banner
// keeps its place in the window and gets finer pixels, the icon's picture
// is the one drawn for the size in device pixels.
#include "ui/artwork.h"

#include <gtest/gtest.h>

#include <QImage>

namespace tovrate::ui {
namespace {

TEST(Artwork, BannerKeepsItsSizeInTheWindowAndHasTheScreensPixels) {
  struct Case {
    qreal ratio;
    QSize pixels;
  };
  for (const Case& c :
       {Case{1, {295, 64}}, Case{1.5, {443, 96}}, Case{2, {590, 128}}, Case{3, {590, 128}}}) {
    SCOPED_TRACE(c.ratio);
    const QPixmap banner = BannerPicture(c.ratio);
    EXPECT_EQ(banner.size(), c.pixels);
    EXPECT_EQ(banner.deviceIndependentSize().toSize(), QSize(295, 64));
  }
}

TEST(Artwork, IconAtTwiceTheRatioIsThePictureDrawnForTwiceTheSize) {
  const QIcon icon = WindowIcon();
  const QImage small = icon.pixmap(QSize(16, 16), 2.0).toImage();
  EXPECT_EQ(small.size(), QSize(32, 32));
  EXPECT_EQ(small.convertToFormat(QImage::Format_ARGB32),
            icon.pixmap(QSize(32, 32), 1.0).toImage().convertToFormat(QImage::Format_ARGB32));
  EXPECT_EQ(icon.availableSizes().back(), QSize(64, 64));
}

}  // namespace
}  // namespace tovrate::ui
