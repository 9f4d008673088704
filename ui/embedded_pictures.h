// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The program's pictures as raw pixels, compiled in from ui/resources by
// tools/embed_pictures.
#pragma once

#include <span>
#include <string_view>

namespace tovrate::ui {

struct EmbeddedPicture {
  std::string_view name;  // the file's name without its extension
  int width, height;
  bool alpha;  // premultiplied ARGB; otherwise RGB, both 32 bits a pixel
  const unsigned char* pixels;
};

// Every picture, in the order the build names them.
std::span<const EmbeddedPicture> EmbeddedPictures();

}  // namespace tovrate::ui
