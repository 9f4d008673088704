// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The generated pictures as the window and the program file use them.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

const QString kFolder = QStringLiteral(TOVRATE_RESOURCES);

QByteArray ReadAll(const QString& name) {
  QFile file(kFolder + "/" + name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
  return file.readAll();
}

std::uint32_t Le(const QByteArray& data, qsizetype at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) {
    v = v << 8 | static_cast<unsigned char>(data.at(at + i));
  }
  return v;
}

QImage Png(int size) {
  return QImage(kFolder + QString("/icon-%1.png").arg(size)).convertToFormat(QImage::Format_ARGB32);
}

TEST(Banner, IsAnUncompressed24BitBitmapOf295By64) {
  const QByteArray bmp = ReadAll("banner.bmp");
  ASSERT_GE(bmp.size(), 54);
  EXPECT_EQ(bmp.left(2), "BM");
  EXPECT_EQ(Le(bmp, 2, 4), static_cast<std::uint32_t>(bmp.size()));
  EXPECT_EQ(Le(bmp, 18, 4), 295u);
  EXPECT_EQ(Le(bmp, 22, 4), 64u);  // positive: rows stored bottom-up
  EXPECT_EQ(Le(bmp, 28, 2), 24u);
  EXPECT_EQ(Le(bmp, 30, 4), 0u);                     // no compression
  EXPECT_EQ(bmp.size() - Le(bmp, 10, 4), 888 * 64);  // rows padded to 4 bytes
  EXPECT_EQ(QImage(kFolder + "/banner.bmp").size(), QSize(295, 64));
}

// The 2x banner is the same drawing in twice the pixels: halved, it is the
// banner within a few levels a colour on average.
TEST(Banner, TwiceAsFinePictureIsTheSameBanner) {
  const QImage banner = QImage(kFolder + "/banner.bmp").convertToFormat(QImage::Format_RGB32);
  const QImage fine = QImage(kFolder + "/banner@2x.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(fine.size(), QSize(590, 128));
  const QImage halved = fine.scaled(banner.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  long long difference = 0;
  for (int y = 0; y < banner.height(); ++y) {
    for (int x = 0; x < banner.width(); ++x) {
      const QRgb a = banner.pixel(x, y), b = halved.pixel(x, y);
      difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                    std::abs(qBlue(a) - qBlue(b));
    }
  }
  EXPECT_LT(difference / (3.0 * banner.width() * banner.height()), 8.0);
}

// The hidden hot spot at (240, 40), 12 x 13 px, must lie on the calculator,
// not on the blue strip around it.
TEST(Banner, CalculatorKeysLieUnderTheHotSpot) {
  const QImage banner(kFolder + "/banner.bmp");
  ASSERT_FALSE(banner.isNull());
  int key_pixels = 0;
  for (int y = 40; y < 53; ++y) {
    for (int x = 240; x < 252; ++x) {
      const QRgb px = banner.pixel(x, y);
      EXPECT_LT(qBlue(px), qRed(px) + 40) << "blue strip at " << x << ", " << y;
      key_pixels += qGray(px) > 170;
    }
  }
  EXPECT_GT(key_pixels, 12 * 13 / 3) << "few light key pixels";
}

TEST(WindowIcon, EachSizeIsSquareWithATransparentSurround) {
  for (int size : {16, 24, 32, 48, 64, 72, 96, 128}) {
    SCOPED_TRACE(size);
    const QImage png = Png(size);
    ASSERT_EQ(png.size(), QSize(size, size));
    QImageReader reader(kFolder + QString("/icon-%1.png").arg(size));
    EXPECT_TRUE(reader.read().hasAlphaChannel());
    EXPECT_EQ(qAlpha(png.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(png.pixel(size / 2, size / 2)), 255);
  }
}

class IconFile : public ::testing::Test {
 protected:
  void SetUp() override { ico_ = ReadAll("tovrate.ico"); }
  QByteArray ico_;
};

TEST_F(IconFile, DirectoryListsSixteenAndThirtyTwoPixelsAtFourDepths) {
  ASSERT_GE(ico_.size(), 6 + 8 * 16);
  EXPECT_EQ(Le(ico_, 0, 2), 0u);
  EXPECT_EQ(Le(ico_, 2, 2), 1u);  // an icon, not a cursor
  ASSERT_EQ(Le(ico_, 4, 2), 8u);
  std::vector<std::pair<int, int>> listed;
  for (int i = 0; i < 8; ++i) {
    const int at = 6 + 16 * i;
    const int width = static_cast<int>(Le(ico_, at, 1)),
              bits = static_cast<int>(Le(ico_, at + 6, 2));
    listed.emplace_back(width, bits);
    SCOPED_TRACE(testing::Message() << width << " px " << bits << " bpp");
    EXPECT_EQ(Le(ico_, at + 1, 1), static_cast<std::uint32_t>(width));
    EXPECT_EQ(Le(ico_, at + 2, 1), bits == 4 ? 16u : 0u);
    const std::uint32_t bytes = Le(ico_, at + 8, 4), offset = Le(ico_, at + 12, 4);
    ASSERT_LE(offset + bytes, static_cast<std::uint32_t>(ico_.size()));
    // The image's own header: 40 bytes, the height doubled for the mask.
    EXPECT_EQ(Le(ico_, offset, 4), 40u);
    EXPECT_EQ(Le(ico_, offset + 4, 4), static_cast<std::uint32_t>(width));
    EXPECT_EQ(Le(ico_, offset + 8, 4), static_cast<std::uint32_t>(2 * width));
    EXPECT_EQ(Le(ico_, offset + 14, 2), static_cast<std::uint32_t>(bits));
    const int palette = bits <= 8 ? 4 << bits : 0;
    const int row = (width * bits + 31) / 32 * 4, mask_row = (width + 31) / 32 * 4;
    EXPECT_EQ(bytes, static_cast<std::uint32_t>(40 + palette + (row + mask_row) * width));
  }
  const std::vector<std::pair<int, int>> expected = {{16, 4}, {16, 8}, {16, 24}, {16, 32},
                                                     {32, 4}, {32, 8}, {32, 24}, {32, 32}};
  EXPECT_EQ(listed, expected);
}

// Image i of the file as Qt decodes it, in ARGB32.
QImage IcoImage(int index) {
  QImageReader reader(kFolder + "/tovrate.ico");
  EXPECT_TRUE(reader.jumpToImage(index));
  return reader.read().convertToFormat(QImage::Format_ARGB32);
}

// The 32 bpp images are the window icon's pictures; the 24 bpp images show
// the same colours; the 8 bpp images' masks (applied by Qt) hide exactly
// the pixels that are less than half opaque.
TEST_F(IconFile, ImagesMatchTheWindowIconOfTheirSize) {
  for (int size_index = 0; size_index < 2; ++size_index) {
    const int size = size_index == 0 ? 16 : 32;
    SCOPED_TRACE(size);
    const QImage png = Png(size);
    const QImage masked = IcoImage(4 * size_index + 1), rgb = IcoImage(4 * size_index + 2),
                 argb = IcoImage(4 * size_index + 3);
    ASSERT_EQ(argb.size(), png.size());
    ASSERT_EQ(rgb.size(), png.size());
    ASSERT_EQ(masked.size(), png.size());
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const QRgb want = png.pixel(x, y);
        ASSERT_EQ(argb.pixel(x, y), want) << x << ", " << y;
        const bool shown = qAlpha(want) >= 128;
        ASSERT_EQ(qAlpha(masked.pixel(x, y)) != 0, shown) << x << ", " << y;
        if (shown) {
          ASSERT_EQ(qRgb(qRed(want), qGreen(want), qBlue(want)), rgb.pixel(x, y) | 0xff000000u)
              << x << ", " << y;
        }
      }
    }
  }
}

}  // namespace
