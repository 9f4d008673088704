// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "tests/e2e/screen_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/desktop_user.h"
#include "tests/e2e/program_fixture.h"

namespace tovrate::testing {

namespace {

// Orca and speech-dispatcher start in a few seconds; the sanitizer build
// slows only the program, not them.
constexpr int kGreetingTimeoutMs = 60000;
constexpr int kBusTimeoutMs = 10000;

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// Runs `argv` with its standard error appended to `error_log`.
std::vector<std::string> WithErrorsTo(const std::string& error_log,
                                      const std::vector<std::string>& argv) {
  // `sh -c` takes the first word after the script as `$0`, here `error_log`, and the rest as
  // `"$@"`, so `argv` needs no quoting. `exec` replaces the shell, so the process id from Spawn is
  // the command's own. `2>>` appends, which lets the bus and Orca share one file.
  std::vector<std::string> wrapped = {"sh", "-c", "exec \"$@\" 2>>\"$0\"", error_log};
  wrapped.insert(wrapped.end(), argv.begin(), argv.end());
  return wrapped;
}

// How to run Orca in a process namespace of its own: Orca refuses to start
// while another Orca of the same user runs anywhere on the machine. Empty
// where namespaces are not allowed; Orca then runs as it is.
std::vector<std::string> OwnProcessNamespace(const XvfbServer& server) {
  const std::vector<std::string> plain = {"unshare", "--pid", "--fork", "--kill-child",
                                          "--mount-proc"};
  std::vector<std::string> as_user = {"unshare", "--user", "--map-root-user"};
  // `begin() + 1` leaves out the second "unshare": the result is `unshare --user --map-root-user
  // --pid --fork ...`. A user namespace of its own gives an ordinary user the rights that a
  // process namespace needs.
  as_user.insert(as_user.end(), plain.begin() + 1, plain.end());
  for (const auto& prefix : {plain, as_user}) {
    std::vector<std::string> probe = prefix;
    probe.emplace_back("true");
    // Each prefix is tried on `true`, the plain one first; exit status 0 shows that this machine
    // allows it.
    if (WaitForExit(server.Spawn(probe), 10000) == 0) {
      return prefix;
    }
  }
  return {};
}

// White space is only noted in `space` and written before the next visible character, so it
// vanishes at both ends: " a \n b " gives "a b".
std::string Collapsed(const std::string& text) {
  std::string result;
  bool space = false;
  for (const char c : text) {
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
      space = !result.empty();
      continue;
    }
    if (space) {
      result += ' ';
      space = false;
    }
    result += c;
  }
  return result;
}

}  // namespace

ScreenReader::ScreenReader(const XvfbServer& server, std::string folder,
                           std::vector<std::string> locale)
    : server_(server), folder_(std::move(folder)), locale_(std::move(locale)) {}

ScreenReader::~ScreenReader() {
  if (orca_ > 0) {
    // When Orca runs under `unshare`, `orca_` is the process id of `unshare`, and `--kill-child`
    // passes its death on to Orca.
    kill(orca_, SIGKILL);  // Orca ignores SIGTERM; its namespace goes with it
    waitpid(orca_, nullptr, 0);
  }
  if (bus_ > 0) {
    kill(bus_, SIGTERM);
    if (WaitForExit(bus_, 5000) == -1) {
      waitpid(bus_, nullptr, 0);
    }
  }
  // The flag comes before the join, or ReadLog() would go on polling; the descriptors are closed
  // after it, as the thread still uses `log_master_` until then.
  stopping_ = true;
  if (reader_.joinable()) {
    reader_.join();
  }
  for (const int fd : {log_master_, log_slave_}) {
    if (fd >= 0) {
      close(fd);
    }
  }
}

std::vector<std::string> ScreenReader::MissingPrograms() {
  std::vector<std::string> missing;
  for (const char* program : {"orca", "speech-dispatcher", "dbus-daemon"}) {
    if (!OnPath(program)) {
      missing.emplace_back(program);
    }
  }
  return missing;
}

// The order matters: the configuration, then the bus, then the log's terminal with its reader, and
// Orca last, which needs them all. After an early `return false` the destructor ends what had
// started; what had not is still -1 there.
bool ScreenReader::Start() {
  const std::filesystem::path folder(folder_);
  const std::filesystem::path home = folder / "home";
  // speech-dispatcher's dummy voice, played through libao's null driver,
  // so that nothing waits on a sound device.
  WriteFile(home / ".config/speech-dispatcher/speechd.conf",
            "AudioOutputMethod \"libao\"\n"
            "AddModule \"dummy\" \"sd_dummy\" \"\"\n"
            "DefaultModule dummy\n");
  WriteFile(home / ".libao", "default_driver=null\n");
  std::filesystem::create_directories(folder / "run");
  chmod((folder / "run").c_str(), 0700);
  std::filesystem::create_directories(folder / "orca");
  const std::string errors = (folder / "errors.log").string();

  // The folder's path must be short: a Unix socket's path has room for about 100 bytes.
  const std::string socket = (folder / "bus").string();
  bus_address_ = "unix:path=" + socket;
  // `--nofork` keeps the daemon under the process id that Spawn returned, which the destructor
  // signals.
  bus_ = server_.Spawn(
      WithErrorsTo(errors, {"dbus-daemon", "--session", "--nofork", "--address=" + bus_address_}));
  if (!WaitUntil([&] { return std::filesystem::exists(socket); }, kBusTimeoutMs)) {
    problem_ = "the session bus did not start";
    return false;
  }

  log_master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (log_master_ < 0 || grantpt(log_master_) != 0 || unlockpt(log_master_) != 0) {
    problem_ = "no pseudo-terminal for Orca's log";
    return false;
  }
  // Copied at once, because ptsname() returns a buffer that a later call may overwrite.
  const std::string log_terminal = ptsname(log_master_);
  // This end stays open until the destructor. With no open slave end, reading the master fails on
  // Linux, and ReadLog() would stop for good.
  log_slave_ = open(log_terminal.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  termios raw{};
  if (log_slave_ < 0 || tcgetattr(log_slave_, &raw) != 0) {
    problem_ = "no pseudo-terminal for Orca's log";
    return false;
  }
  // Raw mode stops the terminal from turning "\n" into "\r\n", which would leave a "\r" at the end
  // of each entry of VoiceLanguages().
  cfmakeraw(&raw);
  tcsetattr(log_slave_, TCSANOW, &raw);
  // Reading starts before Orca does: a pseudo-terminal holds little, and a writer blocks when it
  // is full.
  reader_ = std::thread([this] { ReadLog(); });

  std::vector<std::string> argv = OwnProcessNamespace(server_);
  for (const std::string& arg : {std::string("orca"), std::string("-u"), (folder / "orca").string(),
                                 std::string("--debug-file"), log_terminal}) {
    argv.push_back(arg);
  }
  const std::string home_text = home.string();
  std::vector<std::string> environment = {"HOME=" + home_text,
                                          "XDG_CONFIG_HOME=" + home_text + "/.config",
                                          "XDG_DATA_HOME=" + home_text + "/.local/share",
                                          "XDG_CACHE_HOME=" + home_text + "/.cache",
                                          "XDG_RUNTIME_DIR=" + (folder / "run").string(),
                                          "DBUS_SESSION_BUS_ADDRESS=" + bus_address_,
                                          "AT_SPI_BUS_ADDRESS=",
                                          "GSETTINGS_BACKEND=memory"};
  environment.insert(environment.end(), locale_.begin(), locale_.end());
  orca_ = server_.Spawn(WithErrorsTo(errors, argv), environment);
  // The wait also ends when Orca exits, so `greeted` alone does not prove a greeting; hence the
  // second look at Utterances() below.
  const bool greeted =
      WaitUntil([&] { return !Utterances().empty() || waitpid(orca_, nullptr, WNOHANG) == orca_; },
                kGreetingTimeoutMs);
  if (!greeted || Utterances().empty()) {
    std::ifstream error_file(errors);
    std::stringstream error_text;
    error_text << error_file.rdbuf();
    problem_ = std::string(greeted ? "Orca ended" : "Orca said nothing") +
               " before its greeting; its errors:\n" + error_text.str();
    return false;
  }
  return true;
}

// Call it after Start(), which sets `bus_address_`. The program must share Orca's bus to be found
// by it.
std::vector<std::string> ScreenReader::ProgramEnvironment() const {
  return {"DBUS_SESSION_BUS_ADDRESS=" + bus_address_,
          "AT_SPI_BUS_ADDRESS=",
          "XDG_RUNTIME_DIR=" + (std::filesystem::path(folder_) / "run").string(),
          "QT_ACCESSIBILITY=1",
          "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1",
          ProgramLeakOptions(TOVRATE_SCREEN_READER_LSAN_SUPPRESSIONS)};
}

std::vector<std::string> ScreenReader::Utterances() const {
  // SPEECH OUTPUT: 'text'{voice} — the text may run over several lines, and
  // counts only once its closing quote has come.
  static const std::string kStart = "SPEECH OUTPUT: '";
  const std::string log = Log();
  std::vector<std::string> utterances;
  for (std::size_t at = log.find(kStart); at != std::string::npos; at = log.find(kStart, at)) {
    at += kStart.size();
    // `npos` is the largest value, so std::min keeps the earliest closing mark and ignores those
    // not found. A bare apostrophe, as in "Qt's", does not end the text.
    std::size_t end = std::string::npos;
    for (const char* closing : {"'{", "' {", "' voice="}) {
      end = std::min(end, log.find(closing, at));
    }
    if (end == std::string::npos) {
      break;
    }
    utterances.push_back(Collapsed(log.substr(at, end - at)));
    at = end;
  }
  return utterances;
}

std::vector<std::string> ScreenReader::FocusChanges() const {
  static const std::string kChange = "ORCA: Changing locusOfFocus from ";
  // Only whole lines: the last one may be cut short yet.
  const std::string log = Log();
  // With no line break yet, `rfind` gives `npos`, and adding 1 wraps to 0: the text is empty.
  std::istringstream lines(log.substr(0, log.rfind('\n') + 1));
  std::vector<std::string> focus;
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t at = line.find(kChange);
    const std::size_t end = line.rfind(". Notify:");
    // Searched backwards from `end`, so a " to " in the old focus's name does no harm: "from [a to
    // b] to [c]. Notify:" gives "[c]".
    const std::size_t to = line.rfind(" to ", end);
    if (at != std::string::npos && end != std::string::npos && to != std::string::npos && to > at) {
      focus.push_back(line.substr(to + 4, end - to - 4));
    }
  }
  return focus;
}

std::string ScreenReader::LastUtterances(std::size_t count) const {
  const std::vector<std::string> all = Utterances();
  std::string text;
  // The comparison keeps the unsigned subtraction from wrapping: 7 utterances with `count` 5 start
  // at index 2, 3 utterances at 0.
  for (std::size_t i = all.size() > count ? all.size() - count : 0; i < all.size(); ++i) {
    text += "  '" + all[i] + "'\n";
  }
  return text;
}

std::vector<std::string> ScreenReader::VoiceLanguages() const {
  // "SD rate 2, pitch 10, volume 100, language en-us": Orca's view of
  // speech-dispatcher before it speaks.
  static const std::string kLanguage = ", language ";
  const std::string log = Log();
  std::istringstream lines(log.substr(0, log.rfind('\n') + 1));
  std::vector<std::string> languages;
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t sd = line.find("SD rate ");
    const std::size_t at = sd == std::string::npos ? sd : line.find(kLanguage, sd);
    if (at != std::string::npos) {
      languages.push_back(line.substr(at + kLanguage.size()));
    }
  }
  return languages;
}

// Returns a copy, so callers parse a fixed snapshot without holding the lock while ReadLog()
// appends.
std::string ScreenReader::Log() const {
  const std::lock_guard<std::mutex> lock(log_mutex_);
  return log_;
}

void ScreenReader::ReadLog() {
  char buffer[65536];
  while (!stopping_) {
    pollfd ready{log_master_, POLLIN, 0};
    // The 100 ms limit lets the loop notice `stopping_` when Orca is silent. A timeout (0) and an
    // error (-1) both just try again.
    if (poll(&ready, 1, 100) <= 0) {
      continue;
    }
    const ssize_t count = read(log_master_, buffer, sizeof buffer);
    if (count > 0) {
      // Locked for the append alone, so that Log() need not wait for poll() or read().
      const std::lock_guard<std::mutex> lock(log_mutex_);
      log_.append(buffer, static_cast<std::size_t>(count));
    } else if (count < 0 && errno != EINTR && errno != EAGAIN) {
      return;
    }
  }
}

}  // namespace tovrate::testing
