// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "encode/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "encode/encode_errors.h"

extern char** environ;

namespace tovrate::encode {

namespace {

// A longer line is handed over in pieces of this size.
constexpr std::size_t kLongestLine = 64 * 1024;
// The child's descriptor of the extra pipe.
constexpr int kProgressDescriptor = 3;
// Where the kernel has no process descriptors, how often Terminate looks
// whether the child has ended.
constexpr std::chrono::milliseconds kEndedCheck{10};

std::string ErrnoText(int error) {
  return std::strerror(error);
}

[[noreturn]] void ThrowCallFailed(const std::string& program, const char* call, int error) {
  throw EProgramError(program + ": " + call + ": " + ErrnoText(error));
}

// A descriptor this object closes.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Descriptor() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

// Moves `fd` (close-on-exec) above the child's standard descriptors and the
// extra pipe's, so that no dup2 onto them in the child overwrites it.
Descriptor AboveChildDescriptors(Descriptor fd, const std::string& program) {
  if (fd.Get() > kProgressDescriptor) {
    return fd;
  }
  const int moved = ::fcntl(fd.Get(), F_DUPFD_CLOEXEC, kProgressDescriptor + 1);
  if (moved < 0) {
    ThrowCallFailed(program, "fcntl", errno);
  }
  return Descriptor(moved);
}

struct PipeEnds {
  Descriptor read;
  Descriptor write;
};

PipeEnds MakePipe(const std::string& program) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    ThrowCallFailed(program, "pipe", errno);
  }
  PipeEnds pipe{Descriptor(ends[0]), Descriptor(ends[1])};
  pipe.read = AboveChildDescriptors(std::move(pipe.read), program);
  pipe.write = AboveChildDescriptors(std::move(pipe.write), program);
  // The parent reads what is there and goes back to poll.
  if (::fcntl(pipe.read.Get(), F_SETFL, O_NONBLOCK) != 0) {
    ThrowCallFailed(program, "fcntl", errno);
  }
  return pipe;
}

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// The file that `program` names: itself when it holds a "/", else the
// first executable file of that name in a folder of PATH (an empty entry
// is the current folder, as for execvp).
std::string FindProgram(const std::string& program) {
  if (program.find('/') != std::string::npos) {
    return program;
  }
  const char* path = std::getenv("PATH");
  const std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  std::string::size_type start = 0;
  while (true) {
    const std::string::size_type end = std::min(folders.find(':', start), folders.size());
    const std::string folder = folders.substr(start, end - start);
    const std::string candidate = (folder.empty() ? "." : folder) + "/" + program;
    if (IsExecutableFile(candidate)) {
      return candidate;
    }
    if (end == folders.size()) {
      throw EProgramError(program + ": not found on PATH");
    }
    start = end + 1;
  }
}

std::string CurrentFolder(const std::string& program) {
  std::string folder(PATH_MAX, '\0');
  while (::getcwd(folder.data(), folder.size()) == nullptr) {
    if (errno != ERANGE) {
      ThrowCallFailed(program, "getcwd", errno);
    }
    folder.resize(folder.size() * 2);
  }
  folder.resize(std::strlen(folder.c_str()));
  return folder;
}

// posix_spawn's file actions and attributes, destroyed with this object.
class SpawnSetup {
 public:
  explicit SpawnSetup(const std::string& program) {
    if (const int error = ::posix_spawn_file_actions_init(&actions_); error != 0) {
      ThrowCallFailed(program, "posix_spawn_file_actions_init", error);
    }
    if (const int error = ::posix_spawnattr_init(&attributes_); error != 0) {
      ::posix_spawn_file_actions_destroy(&actions_);
      ThrowCallFailed(program, "posix_spawnattr_init", error);
    }
  }
  ~SpawnSetup() {
    ::posix_spawnattr_destroy(&attributes_);
    ::posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  posix_spawn_file_actions_t* Actions() { return &actions_; }
  posix_spawnattr_t* Attributes() { return &attributes_; }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

// Pointers to the texts of `entries`, ending with a null pointer.
std::vector<char*> NullTerminated(std::vector<std::string>& entries) {
  std::vector<char*> pointers;
  pointers.reserve(entries.size() + 1);
  for (std::string& entry : entries) {
    pointers.push_back(entry.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

ExitStatus StatusOf(int wait_status) {
  if (WIFSIGNALED(wait_status)) {
    return ExitStatus{std::nullopt, WTERMSIG(wait_status)};
  }
  return ExitStatus{WEXITSTATUS(wait_status), std::nullopt};
}

// poll's timeout for `timeout`: -1, no limit, for the longest duration.
int PollTimeout(std::chrono::milliseconds timeout) {
  if (timeout == std::chrono::milliseconds::max()) {
    return -1;
  }
  return static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, INT_MAX));
}

}  // namespace

struct ChildProcess::Pipe {
  Stream stream;
  Descriptor fd;
  std::string partial;    // the unfinished line
  bool after_cr = false;  // the last byte read was a "\r": a "\n" next ends no line
};

ChildProcess::ChildProcess(const ChildOptions& options) {
  if (options.argv.empty() || options.argv.front().empty()) {
    throw EProgramError("no program to start");
  }
  program_ = options.argv.front();
  const std::string& program = program_;
  std::string file = FindProgram(program);
  if (!options.working_folder.empty() && !file.starts_with('/')) {
    // The child starts elsewhere; its file is found from here.
    file = CurrentFolder(program) + "/" + file;
  }

  std::vector<PipeEnds> ends;
  ends.push_back(MakePipe(program));
  ends.push_back(MakePipe(program));
  if (options.progress_pipe) {
    ends.push_back(MakePipe(program));
  }

  SpawnSetup setup(program);
  int error =
      ::posix_spawn_file_actions_addopen(setup.Actions(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  for (std::size_t i = 0; error == 0 && i < ends.size(); ++i) {
    // stdout, stderr, then the extra pipe as descriptor 3.
    error = ::posix_spawn_file_actions_adddup2(setup.Actions(), ends[i].write.Get(),
                                               static_cast<int>(i) + STDOUT_FILENO);
  }
  if (error == 0 && !options.working_folder.empty()) {
    error = ::posix_spawn_file_actions_addchdir_np(setup.Actions(), options.working_folder.c_str());
  }
  if (error == 0) {
    // Whatever else this process holds open, close-on-exec or not.
    error = ::posix_spawn_file_actions_addclosefrom_np(setup.Actions(),
                                                       static_cast<int>(ends.size()) + 1);
  }
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  if (error == 0) {
    error = ::posix_spawnattr_setflags(setup.Attributes(),
                                       POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  if (error == 0) {
    error = ::posix_spawnattr_setsigmask(setup.Attributes(), &none);
  }
  if (error == 0) {
    error = ::posix_spawnattr_setsigdefault(setup.Attributes(), &all);
  }
  if (error != 0) {
    ThrowCallFailed(program, "posix_spawn set-up", error);
  }

  pipes_.reserve(ends.size());  // so that nothing can fail once the child runs
  std::vector<std::string> arguments = options.argv;
  std::vector<char*> argv = NullTerminated(arguments);
  std::vector<std::string> environment = options.environment.value_or(std::vector<std::string>{});
  std::vector<char*> envp = NullTerminated(environment);
  error = ::posix_spawn(&pid_, file.c_str(), setup.Actions(), setup.Attributes(), argv.data(),
                        options.environment ? envp.data() : environ);
  if (error != 0) {
    pid_ = -1;
    throw EProgramError("cannot start " + program + ": " + ErrnoText(error));
  }

  // Through syscall: glibc 2.36 declares pidfd_open without C linkage.
  pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
  const Stream streams[] = {Stream::kStdout, Stream::kStderr, Stream::kProgress};
  for (std::size_t i = 0; i < ends.size(); ++i) {
    pipes_.push_back(Pipe{streams[i], std::move(ends[i].read), {}, false});
  }
  // The write ends close with `ends`: the child holds the only copies, so
  // its end is the pipes' end.
}

ChildProcess::~ChildProcess() {
  if (!status_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    int ignored = 0;
    while (::waitpid(pid_, &ignored, 0) < 0 && errno == EINTR) {
    }
  }
  if (pidfd_ >= 0) {
    ::close(pidfd_);
  }
}

void ChildProcess::Drain(Pipe& pipe, const LineHandler& on_line) {
  char buffer[kLongestLine];
  const ssize_t count = ::read(pipe.fd.Get(), buffer, sizeof buffer);
  if (count < 0) {
    if (errno == EAGAIN || errno == EINTR) {
      return;
    }
    ThrowCallFailed(program_, "read", errno);
  }
  const auto hand_over = [&] {
    if (on_line) {
      on_line(pipe.stream, pipe.partial);
    }
    pipe.partial.clear();
  };
  if (count == 0) {
    if (!pipe.partial.empty()) {
      hand_over();
    }
    pipe.fd = Descriptor();
    return;
  }
  for (const char byte : std::string_view(buffer, static_cast<std::size_t>(count))) {
    const bool was_after_cr = std::exchange(pipe.after_cr, byte == '\r');
    if (byte == '\n' && was_after_cr) {
      continue;  // the "\n" of a "\r\n"
    }
    if (byte == '\n' || byte == '\r') {
      hand_over();
      continue;
    }
    pipe.partial.push_back(byte);
    if (pipe.partial.size() == kLongestLine) {
      hand_over();
    }
  }
}

bool ChildProcess::Poll(int timeout_ms, int also, const LineHandler& on_line) {
  std::vector<pollfd> waits;
  std::vector<Pipe*> waiting;
  for (Pipe& pipe : pipes_) {
    if (pipe.fd.Get() >= 0) {
      waits.push_back(pollfd{pipe.fd.Get(), POLLIN, 0});
      waiting.push_back(&pipe);
    }
  }
  if (also >= 0) {
    waits.push_back(pollfd{also, POLLIN, 0});
  }
  const int ready = ::poll(waits.data(), waits.size(), timeout_ms);
  if (ready < 0 && errno != EINTR) {
    ThrowCallFailed(program_, "poll", errno);
  }
  for (std::size_t i = 0; ready > 0 && i < waiting.size(); ++i) {
    if (waits[i].revents != 0) {
      Drain(*waiting[i], on_line);
    }
  }
  return std::any_of(pipes_.begin(), pipes_.end(),
                     [](const Pipe& pipe) { return pipe.fd.Get() >= 0; });
}

bool ChildProcess::ReadFor(std::chrono::milliseconds timeout, const LineHandler& on_line,
                           int wake) {
  const bool open = std::any_of(pipes_.begin(), pipes_.end(),
                                [](const Pipe& pipe) { return pipe.fd.Get() >= 0; });
  return open && Poll(PollTimeout(timeout), wake, on_line);
}

bool ChildProcess::HasEnded() const {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid != 0;
}

void ChildProcess::Terminate(std::chrono::milliseconds grace, const LineHandler& on_line) {
  if (status_ || HasEnded()) {
    return;
  }
  ::kill(pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + grace;
  while (!HasEnded()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      ::kill(pid_, SIGKILL);
      return;
    }
    // The process descriptor becomes readable when the child ends; without
    // one, the wait is cut into short slices.
    Poll(PollTimeout(pidfd_ >= 0 ? left : std::min(left, kEndedCheck)), pidfd_, on_line);
  }
}

ExitStatus ChildProcess::Wait(const LineHandler& on_line) {
  if (status_) {
    return *status_;
  }
  while (ReadFor(std::chrono::milliseconds::max(), on_line)) {
  }
  int wait_status = 0;
  while (::waitpid(pid_, &wait_status, 0) < 0) {
    if (errno != EINTR) {
      ThrowCallFailed(program_, "waitpid", errno);
    }
  }
  status_ = StatusOf(wait_status);
  if (pidfd_ >= 0) {
    ::close(pidfd_);
    pidfd_ = -1;
  }
  return *status_;
}

}  // namespace tovrate::encode
