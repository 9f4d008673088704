// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The program's view of a LED whose real state can be read at any moment
// (an X server's indicator, a LED-class device): a snapshot taken at the
// first look in an event-loop iteration and kept until the loop has control
// again. Both writes of one tick therefore compare against the same state,
// the way a Windows thread's keyboard state stays put until the thread
// takes its next keyboard message.
#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace tovrate::indicator {

// Runs a callback once the event loop has control again, after the handler
// that is running now (and after any handler it is nested in) has returned.
// A poster without an event loop may run the callback at once.
using PostToEventLoop = std::function<void(std::function<void()>)>;

class IterationView {
 public:
  // `post` schedules the end of a snapshot; an empty poster means there is
  // no event loop, and every look reads the real state afresh.
  explicit IterationView(PostToEventLoop post);

  // The view: the value `read_real` gives at the first look since the event
  // loop last ran, the same value at every later look until then. Passes on
  // whatever `read_real` throws.
  bool Look(const std::function<bool()>& read_real);

 private:
  PostToEventLoop post_;
  // Shared with the posted expiry, which may outlive this object.
  std::shared_ptr<std::optional<bool>> snapshot_;
};

}  // namespace tovrate::indicator
