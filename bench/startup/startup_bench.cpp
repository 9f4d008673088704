// Start-up benchmark: runs two programs in turn, takes for each run the time
// from start until its first top-level window is mapped and the peak memory
// at that moment, ends the program, and prints the medians and their ratios.
//
//   xvfb-run -a build/bin/startup_bench build/bin/tovrate build/bin/empty_window [runs]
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
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s PROGRAM BASELINE [runs]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 3 ? std::atoi(argv[3]) : 15;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no X display (run under xvfb-run -a)\n");
    return 2;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  std::vector<double> times[2];
  std::vector<long> peaks[2];
  const char* programs[2] = {argv[1], argv[2]};
  for (int run = 0; run < runs; ++run) {
    for (int which = 0; which < 2; ++which) {
      Sample sample;
      if (!RunOnce(display, programs[which], sample)) {
        std::fprintf(stderr, "%s: no window mapped\n", programs[which]);
        return 1;
      }
      times[which].push_back(sample.milliseconds);
      peaks[which].push_back(sample.peak_kib);
    }
  }
  const double t0 = Median(times[0]), t1 = Median(times[1]);
  const long p0 = Median(peaks[0]), p1 = Median(peaks[1]);
  std::printf("runs: %d each, alternating\n", runs);
  std::printf("time to map:  %s %.1f ms, %s %.1f ms, ratio %.2f\n", programs[0], t0, programs[1],
              t1, t0 / t1);
  std::printf("peak memory:  %s %ld KiB, %s %ld KiB, ratio %.2f\n", programs[0], p0, programs[1],
              p1, static_cast<double>(p0) / static_cast<double>(p1));
  XCloseDisplay(display);
  return 0;
}
