// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The banner across the top of the main window.
#pragma once

#include <QImage>

namespace tovrate::artwork {

// The banner's size in pixels.
inline constexpr int kBannerWidth = 295;
inline constexpr int kBannerHeight = 64;

// Draws the banner: a blue strip with the product's and the maker's names at
// the left and the calculator at the right. Gives an opaque RGB32 image of
// kBannerWidth x kBannerHeight times `scale` pixels, the same drawing in
// finer pixels for a screen with that many device pixels to a pixel. Needs
// a running QGuiApplication (fonts).
QImage PaintBanner(int scale = 1);

}  // namespace tovrate::artwork
