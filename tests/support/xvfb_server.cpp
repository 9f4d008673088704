// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "tests/support/xvfb_server.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace tovrate::testing {

namespace {

using Clock = std::chrono::steady_clock;

// Starts a private Xvfb, and openbox on it if asked, and stops both on destruction. The
// constructor forks the server, learns its display number through a pipe, and only then spawns
// clients, since they get DISPLAY from that number. The display name doubles as the sign of
// success: it stays or becomes empty on failure, with the reason kept beside it. Waiting on other
// processes is done by polling against a steady-clock deadline, so a hung child cannot block a
// test for good.
pid_t SpawnWith(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                int keep_fd = -1) {
  const pid_t pid = fork();
  if (pid == 0) {
    for (const std::string& entry : environment) {
      // putenv keeps the pointer instead of copying, so the strings must live until execvp; they
      // do, in the child's own copy of memory.
      putenv(const_cast<char*>(entry.c_str()));
    }
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    if (keep_fd != STDOUT_FILENO) {
      dup2(null, STDOUT_FILENO);
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) {
      args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only when execvp fails. _exit ends the child without running the exit handlers it
    // inherited from the test program.
    _exit(127);
  }
  return pid;
}

// Whether some client owns the window manager selection of screen 0.
bool WindowManagerRunning(const std::string& display) {
  ::Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) {
    return false;
  }
  const Atom selection = XInternAtom(connection, "WM_S0", False);
  const bool running = XGetSelectionOwner(connection, selection) != None;
  XCloseDisplay(connection);
  return running;
}

}  // namespace

XvfbServer::XvfbServer(bool window_manager) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) {
    problem_ = "no pipe";
    return;
  }
  server_ = fork();
  if (server_ == 0) {
    close(pipe_fds[0]);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    const std::string fd = std::to_string(pipe_fds[1]);
    // Without -noreset the server resets when its last client leaves: the
    // window-manager probe below closing its connection just as openbox
    // connects makes openbox exit now and then.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent must drop its write end: otherwise an Xvfb that exits early would never close the
  // pipe, and the read below would last the full 15 seconds.
  close(pipe_fds[1]);
  // Xvfb writes its display number to the pipe once it accepts connections.
  const std::string number = ReadLineFromChild(pipe_fds[0], 15000);
  close(pipe_fds[0]);
  if (number.empty()) {
    problem_ = "Xvfb did not start (is the xvfb package installed?)";
    return;
  }
  display_ = ":" + number;
  if (window_manager) {
    window_manager_ = Spawn({"openbox", "--sm-disable"});
    const auto wm_deadline = Clock::now() + std::chrono::seconds(15);
    while (!WindowManagerRunning(display_) && Clock::now() < wm_deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));  // polling another process
    }
    if (!WindowManagerRunning(display_)) {
      problem_ = "openbox did not start";
      // Makes Available() false although Xvfb runs; the destructor still stops both processes, as
      // it goes by their ids.
      display_.clear();
    }
  }
}

XvfbServer::~XvfbServer() {
  // The window manager goes first, while its display still exists.
  for (const pid_t pid : {window_manager_, server_}) {
    if (pid > 0) {
      kill(pid, SIGTERM);
      if (WaitForExit(pid, 5000) == -1) {
        waitpid(pid, nullptr, 0);
      }
    }
  }
}

pid_t XvfbServer::Spawn(const std::vector<std::string>& argv,
                        const std::vector<std::string>& environment) const {
  std::vector<std::string> full = {"DISPLAY=" + display_, "QT_QPA_PLATFORM=xcb"};
  // The caller's entries come last and are applied in order, so one of them can replace DISPLAY or
  // the platform set here.
  full.insert(full.end(), environment.begin(), environment.end());
  return SpawnWith(argv, full);
}

int WaitForExit(pid_t pid, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  int status = 0;
  while (Clock::now() < deadline) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // polling another process
  }
  kill(pid, SIGKILL);
  // Reaps the killed child, so no zombie stays behind.
  waitpid(pid, nullptr, 0);
  return -1;
}

std::string ReadLineFromChild(int fd, int timeout_ms) {
  std::string line;
  pollfd ready{fd, POLLIN, 0};
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (Clock::now() < deadline) {
    // Waits in slices of 100 ms, so the deadline is overrun by about one slice at most.
    if (poll(&ready, 1, 100) <= 0) {
      continue;
    }
    char c;
    // Reads one byte at a time, so whatever follows the line end stays in the pipe for a later
    // reader.
    if (read(fd, &c, 1) <= 0 || c == '\n') {
      break;
    }
    line += c;
  }
  return line;
}

}  // namespace tovrate::testing
