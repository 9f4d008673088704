// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Start-up benchmark: runs a program and its floors in turn, takes for each
// run the time from start until its first top-level window is mapped and the
// peak memory at that moment, ends the program, and prints the medians and
// the program's ratios to each floor.
//
//   xvfb-run -a build/bin/startup_bench build/bin/tovrate build/bin/controls_window
//     build/bin/one_label_window build/bin/empty_window [runs]
//
// Runs without a window manager, so the programs' windows are children of
// the root window and their MapNotify events reach us directly.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Sample {
  double milliseconds;
  long peak_kib;
};

long PeakResidentKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) {
      return std::strtol(line.c_str() + 6, nullptr, 10);
    }
  }
  return -1;
}

long WindowPid(Display* display, Window window) {
  const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &after, &data) == Success &&
      data != nullptr) {
    if (count == 1 && format == 32) {
      pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    }
    XFree(data);
  }
  return pid;
}

bool RunOnce(Display* display, const char* program, Sample& sample) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  bool mapped = false;
  const auto deadline = start + std::chrono::seconds(20);
  while (!mapped && std::chrono::steady_clock::now() < deadline) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && WindowPid(display, event.xmap.window) == pid) {
        mapped = true;
        break;
      }
    }
    if (!mapped) {
      pollfd connection{ConnectionNumber(display), POLLIN, 0};
      poll(&connection, 1, 50);
    }
  }
  const auto end = std::chrono::steady_clock::now();
  sample.milliseconds = std::chrono::duration<double, std::milli>(end - start).count();
  sample.peak_kib = PeakResidentKib(pid);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return mapped;
}

template <class T>
T Median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  // PROGRAM FLOOR... [RUNS]: a last argument of digits only is the run count.
  std::vector<const char*> programs(argv + 1, argv + argc);
  int runs = 15;
  if (programs.size() > 2 &&
      std::strspn(programs.back(), "0123456789") == std::strlen(programs.back())) {
    runs = std::atoi(programs.back());
    programs.pop_back();
  }
  if (programs.size() < 2 || runs < 1) {
    std::fprintf(stderr, "usage: %s PROGRAM FLOOR... [runs]\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no X display (run under xvfb-run -a)\n");
    return 2;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  const std::size_t count = programs.size();
  std::vector<std::vector<Sample>> samples(count);
  for (int run = 0; run < runs; ++run) {
    // Each round runs every program once, starting one further along each
    // time, so that no program always follows the same one.
    for (std::size_t step = 0; step < count; ++step) {
      const std::size_t which = (static_cast<std::size_t>(run) + step) % count;
      Sample sample;
      if (!RunOnce(display, programs[which], sample)) {
        std::fprintf(stderr, "%s: no window mapped\n", programs[which]);
        return 1;
      }
      samples[which].push_back(sample);
    }
  }
  XCloseDisplay(display);

  std::printf("runs: %d each, alternating\n", runs);
  std::printf("%-40s %12s %12s\n", "program", "map (ms)", "peak (KiB)");
  for (std::size_t which = 0; which < count; ++which) {
    std::vector<double> times;
    std::vector<long> peaks;
    for (const Sample& sample : samples[which]) {
      times.push_back(sample.milliseconds);
      peaks.push_back(sample.peak_kib);
    }
    std::printf("%-40s %12.1f %12ld\n", programs[which], Median(times), Median(peaks));
  }
  // Ratios of the same round's runs, so that a slow moment of the machine
  // weighs on both sides of each ratio.
  std::printf("%s against each floor (median of the rounds' ratios):\n", programs[0]);
  for (std::size_t floor = 1; floor < count; ++floor) {
    std::vector<double> time_ratios;
    std::vector<double> peak_ratios;
    for (int run = 0; run < runs; ++run) {
      const Sample& ours = samples[0][static_cast<std::size_t>(run)];
      const Sample& theirs = samples[floor][static_cast<std::size_t>(run)];
      time_ratios.push_back(ours.milliseconds / theirs.milliseconds);
      peak_ratios.push_back(static_cast<double>(ours.peak_kib) /
                            static_cast<double>(theirs.peak_kib));
    }
    std::printf("  %-38s time %.2fx  memory %.2fx\n", programs[floor], Median(time_ratios),
                Median(peak_ratios));
  }
  return 0;
}
