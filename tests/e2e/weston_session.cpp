// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "tests/e2e/weston_session.h"

// Qt before Xlib, whose macros clash with Qt's names.
#include <QImage>
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on
#include <signal.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>

#include "tests/e2e/desktop_user.h"

namespace tovrate::testing {

namespace {

// The X screen is larger than weston's output, so the pointer can leave the
// output and come back: weston's X11 backend places its pointer only when
// the X pointer enters its window.
constexpr ScreenPoint kOutsideOutput{1200, 1000};
// Over weston's panel along the output's top edge.
constexpr ScreenPoint kOverPanel{WestonSession::kOutputWidth / 2, 10};

// ScreenShot is no member of WestonSession, so its methods below take the size from here. Shoot()
// fills the pixels with the same width by which they are indexed: (x, y) is at y * 1024 + x.
constexpr int kOutputWidth = WestonSession::kOutputWidth;
constexpr int kOutputHeight = WestonSession::kOutputHeight;

constexpr int kStartTimeoutMs = 15000;

// The block of the picture's top-left corner that is looked for: wide
// enough to be found nowhere else.
constexpr int kBlockWidth = 24;
constexpr int kBlockHeight = 4;

// Drops the top byte, so that a screen pixel and a picture's pixel of the same colour compare
// equal: QImage's Format_RGB32 holds 0xff there, so 0xff336699 becomes 0x336699.
std::uint32_t Rgb(std::uint32_t pixel) {
  return pixel & 0xffffffU;
}

}  // namespace

WestonSession::WestonSession(const std::string& runtime_folder)
    : server_(std::make_unique<XvfbServer>(false)),
      runtime_folder_(runtime_folder),
      socket_("tovrate-weston") {
  // weston_ keeps its -1 on this way out, so the destructor signals nothing.
  if (!server_->Available()) {
    problem_ = server_->Problem();
    return;
  }
  std::filesystem::create_directories(runtime_folder_);
  // An existing folder keeps its mode in the call above and a new one gets it from the umask, but
  // a runtime folder must be its user's alone.
  chmod(runtime_folder_.c_str(), 0700);
  weston_ = server_->Spawn(
      {"weston", "--backend=x11-backend.so", "--use-pixman", "--no-config",
       "--width=" + std::to_string(kOutputWidth), "--height=" + std::to_string(kOutputHeight),
       "--idle-time=0", "--socket=" + socket_},
      {"XDG_RUNTIME_DIR=" + runtime_folder_});
  const std::filesystem::path socket = std::filesystem::path(runtime_folder_) / socket_;
  // A pid only says that a process was started; the socket in the runtime folder shows that weston
  // has got as far as listening for clients. A failed spawn skips the wait.
  if (weston_ <= 0 ||
      !WaitUntil([&] { return std::filesystem::exists(socket); }, kStartTimeoutMs)) {
    problem_ = "weston did not start";
  }
}

WestonSession::~WestonSession() {
  // kill() takes 0 and -1 as whole groups of processes, so only a real pid may reach it.
  if (weston_ > 0) {
    kill(weston_, SIGTERM);
    if (WaitForExit(weston_, 5000) == -1) {
      WaitForExit(weston_, 0);
    }
  }
  server_.reset();
}

pid_t WestonSession::Spawn(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment) const {
  // WAYLAND_DISPLAY is a bare name, which a client looks up in XDG_RUNTIME_DIR, so the two must go
  // together.
  std::vector<std::string> full = {"XDG_RUNTIME_DIR=" + runtime_folder_,
                                   "WAYLAND_DISPLAY=" + socket_, "QT_QPA_PLATFORM=wayland"};
  full.insert(full.end(), environment.begin(), environment.end());
  return server_->Spawn(argv, full);
}

ScreenShot WestonSession::Shoot() const {
  std::vector<std::uint32_t> pixels;
  Display* display = XOpenDisplay(server_->Display().c_str());
  // An empty shot is the answer to a failed read: FindPicture() then finds nothing and
  // SameColour() is false.
  if (display == nullptr) {
    return ScreenShot(std::move(pixels));
  }
  XImage* screen = XGetImage(display, DefaultRootWindow(display), 0, 0, kOutputWidth, kOutputHeight,
                             AllPlanes, ZPixmap);
  // The rows are read as 32-bit values below, so another pixel size leaves the shot empty too.
  if (screen != nullptr && screen->bits_per_pixel == 32) {
    pixels.reserve(static_cast<std::size_t>(kOutputWidth) * kOutputHeight);
    for (int y = 0; y < kOutputHeight; ++y) {
      // Rows start bytes_per_line apart, which may include padding, so the offset is counted in
      // bytes before the cast.
      const auto* row =
          reinterpret_cast<const std::uint32_t*>(screen->data + y * screen->bytes_per_line);
      for (int x = 0; x < kOutputWidth; ++x) {
        pixels.push_back(Rgb(row[x]));
      }
    }
  }
  if (screen != nullptr) {
    XDestroyImage(screen);
  }
  XCloseDisplay(display);
  return ScreenShot(std::move(pixels));
}

bool ScreenShot::SameColour(ScreenPoint a, ScreenPoint b) const {
  const auto inside = [](ScreenPoint p) {
    return p.x >= 0 && p.y >= 0 && p.x < kOutputWidth && p.y < kOutputHeight;
  };
  // Without the range check (1024, 0) would read index 1024, which is the pixel (0, 1).
  if (pixels_.empty() || !inside(a) || !inside(b)) {
    return false;
  }
  return pixels_[a.y * kOutputWidth + a.x] == pixels_[b.y * kOutputWidth + b.x];
}

std::optional<ScreenPoint> ScreenShot::FindPicture(const std::string& bmp_path) const {
  const QImage picture =
      QImage(QString::fromStdString(bmp_path)).convertToFormat(QImage::Format_RGB32);
  // A file that cannot be loaded gives a null image of width 0 and ends here as well.
  if (picture.width() < kBlockWidth || picture.height() < kBlockHeight) {
    return std::nullopt;
  }
  std::optional<ScreenPoint> found;
  if (!pixels_.empty()) {
    const auto at = [&](int x, int y) { return pixels_[y * kOutputWidth + x]; };
    // The block has to lie wholly inside the output, so x ends at 1000 and y at 764. The first
    // match, row by row from the top, ends both loops.
    for (int y = 0; y + kBlockHeight <= kOutputHeight && !found; ++y) {
      for (int x = 0; x + kBlockWidth <= kOutputWidth && !found; ++x) {
        bool same = true;
        for (int j = 0; j < kBlockHeight && same; ++j) {
          const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(j));
          for (int i = 0; i < kBlockWidth && same; ++i) {
            same = at(x + i, y + j) == Rgb(row[i]);
          }
        }
        if (same) {
          found = ScreenPoint{x, y};
        }
      }
    }
  }
  return found;
}

bool WestonSession::Click(ScreenPoint at) const {
  // One xdotool run keeps the steps in order, and --sync holds each next step back until the
  // pointer has moved.
  return RunXdotool({"mousemove", "--sync", std::to_string(kOutsideOutput.x),
                     std::to_string(kOutsideOutput.y), "mousemove", "--sync", std::to_string(at.x),
                     std::to_string(at.y), "click", "1", "mousemove", "--sync",
                     std::to_string(kOverPanel.x), std::to_string(kOverPanel.y)});
}

bool WestonSession::PressKey(const std::string& key) const {
  return RunXdotool({"key", key});
}

bool WestonSession::RunXdotool(const std::vector<std::string>& arguments) const {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return WaitForExit(server_->Spawn(argv), 10000) == 0;
}

}  // namespace tovrate::testing
