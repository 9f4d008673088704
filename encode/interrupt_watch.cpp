// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "encode/interrupt_watch.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "encode/encode_errors.h"

namespace tovrate::encode {

namespace {

// Turns SIGINT and SIGTERM into a number in an atomic and a byte in a pipe, so that ordinary code
// can act on them outside the handler. The handler gets no object, so globals tie it to the one
// live watch. The constructor publishes the pipe before it installs the handlers, and the
// destructor undoes this in reverse.
constexpr int kSignals[] = {SIGINT, SIGTERM};

// What the handler may touch: lock-free atomics only.
std::atomic<int> g_write_fd{-1};
std::atomic<int> g_caught{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Filled in the order of kSignals; the constructor's rollback and the destructor restore from it
// by the same index.
struct sigaction g_previous[std::size(kSignals)];

extern "C" void OnSignal(int signal) {
  // The write below may change errno under the code that the signal interrupted.
  const int saved = errno;
  int none = 0;
  // Swaps only while the value is 0, so a SIGTERM after a SIGINT leaves SIGINT as the one
  // reported.
  g_caught.compare_exchange_strong(none, signal);
  const int fd = g_write_fd.load();
  if (fd >= 0) {
    const char byte = static_cast<char>(signal);
    // A full pipe holds a byte already: the signal is seen either way.
    (void)!::write(fd, &byte, 1);
  }
  errno = saved;
}

[[noreturn]] void Fail(const char* call) {
  throw EProgramError(std::string("the signal watch: ") + call + ": " + std::strerror(errno));
}

}  // namespace

EInterrupted::EInterrupted(int signal)
    : Exception(std::string("interrupted by ") + (signal == SIGINT ? "SIGINT" : "SIGTERM") +
                "; the encoder was ended and its files removed"),
      signal_(signal) {}

InterruptWatch::InterruptWatch() {
  if (g_write_fd.load() >= 0) {
    throw EProgramError("the signal watch: one is running already");
  }
  int ends[2];
  // Without O_NONBLOCK a full pipe would block inside the handler; O_CLOEXEC keeps the ends out of
  // the programs started.
  if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
    Fail("pipe");
  }
  read_fd_ = ends[0];
  write_fd_ = ends[1];
  // A signal left by an earlier watch would make this one throw at once.
  g_caught.store(0);
  g_write_fd.store(write_fd_);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a wait cut short by the signal looks at the pipe sooner.
  action.sa_flags = 0;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    if (::sigaction(kSignals[i], &action, &g_previous[i]) != 0) {
      // The clean-up calls may overwrite errno, which Fail reads for its message.
      const int error = errno;
      for (std::size_t j = 0; j < i; ++j) {
        ::sigaction(kSignals[j], &g_previous[j], nullptr);
      }
      g_write_fd.store(-1);
      ::close(read_fd_);
      ::close(write_fd_);
      errno = error;
      Fail("sigaction");
    }
  }
}

InterruptWatch::~InterruptWatch() {
  // Handlers go first: one running after the closes could write into a descriptor number used
  // anew.
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    ::sigaction(kSignals[i], &g_previous[i], nullptr);
  }
  g_write_fd.store(-1);
  ::close(read_fd_);
  ::close(write_fd_);
}

std::optional<int> InterruptWatch::Caught() const {
  const int signal = g_caught.load();
  return signal != 0 ? std::optional<int>(signal) : std::nullopt;
}

void InterruptWatch::ThrowIfCaught() const {
  if (const auto signal = Caught()) {
    throw EInterrupted(*signal);
  }
}

}  // namespace tovrate::encode
