// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// An event loop that the test turns by hand: callbacks posted to it run when
// the test calls Iterate, the way queued calls run once a handler returns.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "indicator/iteration_view.h"

namespace tovrate::indicator::testing {

class FakeEventLoop {
 public:
  indicator::PostToEventLoop Poster() {
    return [this](std::function<void()> callback) { posted_.push_back(std::move(callback)); };
  }

  // Runs what was posted so far.
  void Iterate() {
    std::vector<std::function<void()>> due;
    due.swap(posted_);
    for (const auto& callback : due) {
      callback();
    }
  }

 private:
  std::vector<std::function<void()>> posted_;
};

}  // namespace tovrate::indicator::testing
