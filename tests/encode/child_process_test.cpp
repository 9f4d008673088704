// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The child process against real programs: the shell, coreutils.
#include "encode/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "encode/encode_errors.h"
#include "tests/support/temp_folder.h"

namespace tovrate::encode {
namespace {

using namespace std::chrono_literals;

// The lines a child wrote, by stream.
struct Output {
  std::map<Stream, std::vector<std::string>> lines;
  // The handler keeps a pointer to this Output, which must stay in place while the child is read.
  // The text is copied, so the lines outlive the view.
  LineHandler Handler() {
    return [this](Stream stream, std::string_view line) { lines[stream].emplace_back(line); };
  }
  // A stream that gave no line yields an empty vector, as the map adds the entry on first use.
  const std::vector<std::string>& operator[](Stream stream) { return lines[stream]; }
};

// With `progress_pipe` the script can write to descriptor 3, and its lines come as
// Stream::kProgress.
ChildOptions Shell(const std::string& script, bool progress_pipe = false) {
  return ChildOptions{{"sh", "-c", script}, std::nullopt, progress_pipe};
}

TEST(ChildProcessTest, EachStreamGivesItsOwnLines) {
  Output output;
  ChildProcess child(
      Shell("echo out; echo err >&2; echo progress >&3; printf 'a\\r\\nb\\rc\\n\\nlast'", true));
  const ExitStatus status = child.Wait(output.Handler());
  EXPECT_EQ(status.exit_code, 0);
  // CR LF, a lone CR and a lone LF each end one line: after "out" come a, b and c, an empty line
  // from the second LF, and "last", which counts though nothing ends it.
  EXPECT_EQ(output[Stream::kStdout], (std::vector<std::string>{"out", "a", "b", "c", "", "last"}));
  EXPECT_EQ(output[Stream::kStderr], std::vector<std::string>{"err"});
  EXPECT_EQ(output[Stream::kProgress], std::vector<std::string>{"progress"});
}

TEST(ChildProcessTest, FullPipesHoldNothingUp) {
  // Far more than a pipe holds, first on stderr while stdout waits.
  Output output;
  // Each seq writes 1,288,895 bytes, and a Linux pipe holds 64 KiB by default. A reader that
  // waited for the end of stdout before touching stderr would leave the shell stuck in its first
  // command, and both would wait forever.
  ChildProcess child(Shell("seq 200000 >&2; seq 200000"));
  EXPECT_TRUE(child.Wait(output.Handler()).Succeeded());
  for (const Stream stream : {Stream::kStdout, Stream::kStderr}) {
    ASSERT_EQ(output[stream].size(), 200000u);
    EXPECT_EQ(output[stream].back(), "200000");
  }
}

TEST(ChildProcessTest, LongLinesComeInPieces) {
  Output output;
  // 150,000 bytes without a line end: at 65,536 a piece at the most, three or more pieces come,
  // and joined they must neither lose nor repeat a byte.
  ChildProcess child(Shell("head -c 150000 /dev/zero | tr '\\0' x"));
  EXPECT_TRUE(child.Wait(output.Handler()).Succeeded());
  std::string whole;
  for (const std::string& piece : output[Stream::kStdout]) {
    EXPECT_LE(piece.size(), 64u * 1024);
    whole += piece;
  }
  EXPECT_EQ(whole, std::string(150000, 'x'));
}

TEST(ChildProcessTest, TheChildGetsNullStdinAndNoOtherDescriptor) {
  // A descriptor of this process without close-on-exec.
  const int null = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(null, 0);
  // F_DUPFD takes the lowest free number from 50 up, clear of the 0 to 3 that the child uses, and
  // leaves close-on-exec off in the copy.
  const int stray = ::fcntl(null, F_DUPFD, 50);
  ::close(null);
  ASSERT_GE(stray, 0);
  // readlink fails for a descriptor that is not open, which prints "closed"; writing to 3 fails
  // without the extra pipe, which prints "no-3". The shell's own complaint goes to stderr, which
  // is not compared.
  const std::string check = "readlink /proc/self/fd/0; readlink /proc/self/fd/" +
                            std::to_string(stray) + " || echo closed; echo x >&3 || echo no-3";
  for (const bool progress_pipe : {false, true}) {
    SCOPED_TRACE(progress_pipe ? "with the extra pipe" : "without the extra pipe");
    Output output;
    ChildProcess child(Shell(check, progress_pipe));
    child.Wait(output.Handler());
    const std::vector<std::string> expected =
        progress_pipe ? std::vector<std::string>{"/dev/null", "closed"}
                      : std::vector<std::string>{"/dev/null", "closed", "no-3"};
    EXPECT_EQ(output[Stream::kStdout], expected);
    EXPECT_EQ(output[Stream::kProgress].size(), progress_pipe ? 1u : 0u);
  }
  ::close(stray);
}

TEST(ChildProcessTest, TheEnvironmentIsThisProcessOrTheOneGiven) {
  ASSERT_EQ(::setenv("TOVRATE_CHILD_TEST", "inherited", 1), 0);
  Output inherited;
  ChildProcess(Shell("echo \"$TOVRATE_CHILD_TEST\"")).Wait(inherited.Handler());
  EXPECT_EQ(inherited[Stream::kStdout], std::vector<std::string>{"inherited"});

  Output given;
  const std::vector<std::string> environment = {"TOVRATE_A=1", "B=two words"};
  ChildProcess(ChildOptions{{"env"}, environment, false}).Wait(given.Handler());
  // env prints all it was given, so equality shows that nothing of this process's environment was
  // added.
  EXPECT_EQ(given[Stream::kStdout], environment);
  ::unsetenv("TOVRATE_CHILD_TEST");
}

TEST(ChildProcessTest, ExitStatusAndSignal) {
  ChildProcess exits(Shell("exit 3"));
  const ExitStatus status = exits.Wait();
  EXPECT_EQ(status.exit_code, 3);
  EXPECT_FALSE(status.signal);
  EXPECT_FALSE(status.Succeeded());
  // The system hands out an exit status only once, so a second Wait() has to answer from what the
  // first one kept.
  EXPECT_EQ(exits.Wait().exit_code, 3);

  // $$ is the shell's own pid. A child ended by a signal has no exit code, and one that exits has
  // no signal.
  ChildProcess killed(Shell("kill -INT $$"));
  EXPECT_EQ(killed.Wait().signal, SIGINT);
  EXPECT_FALSE(killed.Wait().exit_code);
}

// Runs `check` with SIGTERM ignored and blocked in this process, as a
// program might have it, and puts both back.
template <typename Check>
void WithTermIgnoredAndBlocked(Check check) {
  // An ignored signal and the signal mask both pass through fork and exec, so a child that starts
  // without resetting them would not react to SIGTERM.
  struct sigaction ignore {};
  struct sigaction before {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGTERM, &ignore, &before), 0);
  sigset_t term;
  sigset_t mask;
  sigemptyset(&term);
  sigaddset(&term, SIGTERM);
  ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &term, &mask), 0);
  check();
  ::pthread_sigmask(SIG_SETMASK, &mask, nullptr);
  ::sigaction(SIGTERM, &before, nullptr);
}

TEST(ChildProcessTest, TerminateStopsAChildWithDefaultSignalHandling) {
  WithTermIgnoredAndBlocked([] {
    ChildProcess child(ChildOptions{{"sleep", "60"}, std::nullopt, false});
    child.Terminate(60s);
    // SIGTERM here, not SIGKILL, shows that the first signal did the work and the 60 seconds were
    // not used up.
    EXPECT_EQ(child.Wait().signal, SIGTERM);
  });
}

// Reads `child` until its stdout gives `line`; false when it ends first.
bool ReadUntil(ChildProcess& child, const std::string& line) {
  // Stays true once the line has come, even if the same ReadFor() call gives more lines; those are
  // dropped.
  bool seen = false;
  while (!seen && child.ReadFor(60s, [&](Stream stream, std::string_view text) {
    seen = seen || (stream == Stream::kStdout && text == line);
  })) {
  }
  return seen;
}

TEST(ChildProcessTest, TerminateReadsTheLastWordsOfAChildThatStops) {
  // "ready" comes after the trap is set, so the signal cannot arrive too early. The loop uses only
  // shell builtins: with a sleep in the foreground the shell would run the trap only once that had
  // ended.
  ChildProcess child(Shell("trap 'echo bye; exit 5' TERM; echo ready; while :; do :; done"));
  ASSERT_TRUE(ReadUntil(child, "ready"));
  Output output;
  child.Terminate(60s, output.Handler());
  EXPECT_EQ(child.Wait(output.Handler()).exit_code, 5);
  // "ready" is missing because ReadUntil() has already taken it.
  EXPECT_EQ(output[Stream::kStdout], std::vector<std::string>{"bye"});
}

TEST(ChildProcessTest, TerminateKillsAChildThatIgnoresIt) {
  // An ignored signal stays ignored through exec, so the sleep ignores SIGTERM too, and it is the
  // child itself, with no shell above it.
  ChildProcess child(Shell("trap '' TERM; echo ready; exec sleep 60"));
  ASSERT_TRUE(ReadUntil(child, "ready"));
  child.Terminate(100ms);
  EXPECT_EQ(child.Wait().signal, SIGKILL);
}

TEST(ChildProcessTest, AChildNotWaitedForIsKilledAndReaped) {
  pid_t pid = 0;
  {
    ChildProcess child(ChildOptions{{"sleep", "60"}, std::nullopt, false});
    pid = child.Pid();
  }
  // Signal 0 only asks whether the process exists. A killed child that nobody reaped would still
  // be found, so ESRCH proves both.
  EXPECT_EQ(::kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
}

// The message of the EProgramError that starting `argv` throws.
std::string StartError(const std::vector<std::string>& argv) {
  try {
    ChildProcess child(ChildOptions{argv, std::nullopt, false});
  } catch (const EProgramError& error) {
    EXPECT_EQ(error.Kind(), ErrorKind::kProgram);
    return error.what();
  }
  // Matches none of the expected messages, so a program that starts after all fails the
  // comparison.
  return "started";
}

using ChildProcessStartTest = TempFolderTest;

TEST_F(ChildProcessStartTest, AProgramThatCannotStartIsAnErrorNamingIt) {
  const std::string plain = MakeFile("plain", 10);
  ASSERT_EQ(::chmod(plain.c_str(), 0644), 0);
  // A bare name is looked up on PATH and fails as "not found on PATH"; a path with a slash is
  // tried as it stands and fails with the system's reason.
  const struct {
    std::vector<std::string> argv;
    std::string message;
  } cases[] = {
      {{}, "no program to start"},
      {{""}, "no program to start"},
      {{"tovrate-no-such-program"}, "tovrate-no-such-program: not found on PATH"},
      {{plain}, "cannot start " + plain + ": Permission denied"},
      {{Path("missing")}, "cannot start " + Path("missing") + ": No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(StartError(c.argv), c.message);
  }
}

TEST_F(ChildProcessStartTest, PathGivesTheFirstExecutableFileOfTheName) {
  ASSERT_EQ(::mkdir(Path("a").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(Path("b").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(Path("b/prog").c_str(), 0755), 0);  // a folder is no program
  MakeFile("a/prog", 0);                                // nor a file without x
  ASSERT_EQ(::chmod(Path("a/prog").c_str(), 0644), 0);
  ASSERT_EQ(::mkdir(Path("c").c_str(), 0755), 0);
  {
    // The inner scope closes the script before it runs: Linux refuses to execute a file that is
    // open for writing.
    std::ofstream script(Path("c/prog"));
    script << "#!/bin/sh\necho found \"$@\"\n";
  }
  ASSERT_EQ(::chmod(Path("c/prog").c_str(), 0755), 0);

  // Copied into a string, as setenv() may invalidate what getenv() points to.
  const std::string path = std::getenv("PATH");
  ASSERT_EQ(::setenv("PATH", (Path("a") + ":" + Path("b") + ":" + Path("c")).c_str(), 1), 0);
  Output output;
  ChildProcess(ChildOptions{{"prog", "it"}, std::nullopt, false}).Wait(output.Handler());
  // Taken while PATH holds only the three folders, none of which has an sh. The script itself
  // still runs, since its first line names /bin/sh in full.
  const std::string missing = StartError({"sh"});
  ::setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(output[Stream::kStdout], std::vector<std::string>{"found it"});
  EXPECT_EQ(missing, "sh: not found on PATH");
}

TEST_F(ChildProcessStartTest, TheChildStartsInTheFolderGivenItsProgramFoundFromHere) {
  ASSERT_EQ(::mkdir(Path("bin").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(Path("work").c_str(), 0755), 0);
  {
    std::ofstream script(Path("bin/prog"));
    script << "#!/bin/sh\npwd\n";
  }
  ASSERT_EQ(::chmod(Path("bin/prog").c_str(), 0755), 0);
  // A PATH entry relative to this process's folder.
  char* here = ::getcwd(nullptr, 0);
  // getcwd() allocated this buffer, so it is freed below once the old folder is restored.
  ASSERT_NE(here, nullptr);
  const std::string path = std::getenv("PATH");
  ASSERT_EQ(::chdir(Path("").c_str()), 0);
  ASSERT_EQ(::setenv("PATH", "bin", 1), 0);
  Output output;
  ChildOptions options{{"prog"}, std::nullopt, false};
  // "work" has no bin folder in it, so prog is found only if PATH is searched from this process's
  // folder, not from the child's.
  options.working_folder = "work";
  const ExitStatus status = ChildProcess(options).Wait(output.Handler());
  options.working_folder = "missing";
  std::string missing = "started";
  try {
    ChildProcess child(options);
  } catch (const EProgramError& error) {
    missing = error.what();
  }
  ::setenv("PATH", path.c_str(), 1);
  ASSERT_EQ(::chdir(here), 0);
  std::free(here);
  EXPECT_TRUE(status.Succeeded());
  EXPECT_EQ(output[Stream::kStdout], std::vector<std::string>{Path("work")});
  // A missing working folder comes out as a failed start that names the program.
  EXPECT_EQ(missing, "cannot start prog: No such file or directory");
}

}  // namespace
}  // namespace tovrate::encode
