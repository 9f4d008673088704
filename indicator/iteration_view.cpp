// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "indicator/iteration_view.h"

#include <utility>

namespace tovrate::indicator {

IterationView::IterationView(PostToEventLoop post)
    : post_(std::move(post)), snapshot_(std::make_shared<std::optional<bool>>()) {}

bool IterationView::Look(const std::function<bool()>& read_real) {
  if (snapshot_->has_value()) {
    return **snapshot_;
  }
  // Read before anything is stored, so a throw leaves the snapshot empty.
  const bool real = read_real();
  if (post_) {
    *snapshot_ = real;
    // Posted after the value is stored, because a poster may run this at once. The weak pointer
    // makes a late expiry harmless once the view is gone.
    post_([expiring = std::weak_ptr<std::optional<bool>>(snapshot_)] {
      if (const auto snapshot = expiring.lock()) {
        snapshot->reset();
      }
    });
  }
  return real;
}

}  // namespace tovrate::indicator
