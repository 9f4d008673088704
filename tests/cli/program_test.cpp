// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// tovrate-calc as an encode script calls it: strict input, the report or
// the bitrate on stdout, warnings and errors on stderr, and exit statuses
// that say whether the result can be used.

#include <fcntl.h>
#include <unistd.h>

#include <iterator>
#include <string_view>

#include "tests/cli/calc_program.h"

namespace tovrate {
namespace {

// Checks the program from outside, by its two output streams and its exit status. Most tests pass
// arguments and a locale to Run and compare what comes back; the test about stderr starts the
// program itself, because there stderr is closed, full or unread and stdout has to be collected
// through a file. The expected statuses are 0 for a usable result, 1 for a file that is not found
// or an output that cannot be written, 2 for a refused command line, and 3 for a result printed
// although the audio leaves no room for video.
constexpr const char* kOversize =
    "warning: Неверные данные!\n"
    "warning: Размер звукового файла превышает размер желаемого файла\n";

// One run and all it must leave behind. Both streams are compared whole, so an extra warning fails
// a case just as a wrong number does.
struct StrictCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string env;
  std::string out;
  std::string err;
  int status;
};

using StrictModeTest = CalcProgramTest;

TEST_F(StrictModeTest, Cases) {
  // The bitrate is (target - audio) * 8192 / seconds, cut toward zero. By default that is 700 MB
  // in 5400 s with audio at 128 kbit/s: 128 * 5400 / 8192 = 84.375 MB of audio, 615.625 MB left,
  // and 615.625 * 8192 / 5400 = 933.9, printed as 933. Audio equal to the target already counts as
  // oversize: the result is still printed, but with kOversize and status 3. The warnings about a
  // missing audio choice leave the status at 0; the 80 MB put in its place give 620 * 8192 / 5400
  // = 940.
  const std::vector<StrictCase> cases = {
      {"defaults", {}, kEnglishLocale, Report("5400", "700", "84.375", "615.625", "933"), "", 0},
      {"H:M:S",
       {"-l", "2:15:30", "-s", "1400", "-a", "95.25", "-B"},
       kEnglishLocale,
       "1314\n",
       "",
       0},
      {"M:S", {"--length", "90:00", "-B"}, kEnglishLocale, "933\n", "", 0},
      {"ffprobe's sexagesimal form rounds up",
       {"-l", "1:30:00.040000"},
       kEnglishLocale,
       Report("5401", "700", "84.390625", "615.609375", "933"),
       "",
       0},
      {"ffprobe's seconds round up",
       {"-l", "5400.040000"},
       kEnglishLocale,
       Report("5401", "700", "84.390625", "615.609375", "933"),
       "",
       0},
      {"a zero fraction adds nothing",
       {"-l", "5400.000000"},
       kEnglishLocale,
       Report("5400", "700", "84.375", "615.625", "933"),
       "",
       0},
      {"half a second is one", {"-l", "0:00:00.5", "-B"}, kEnglishLocale, "5734272\n", "", 0},
      {"size 0 is not usable", {"-s", "0", "-B"}, kEnglishLocale, "-128\n", kOversize, 3},
      {"audio as large as the target",
       {"-s", "700", "-a", "700"},
       kEnglishLocale,
       Report("5400", "700", "700", "0", "0"),
       kOversize,
       3},
      {"point in an English locale", {"-s", "700.5", "-B"}, kEnglishLocale, "934\n", "", 0},
      {"point in a Russian locale", {"-s", "700.5", "-B"}, kRussianLocale, "934\n", "", 0},
      {"comma in a Russian locale", {"-s", "700,5", "-B"}, kRussianLocale, "934\n", "", 0},
      {"the report takes the locale's separator",
       {"-l", "2:15:30", "-s", "1400", "-a", "95.25"},
       kRussianLocale,
       Report("8130", "1400", "95,25", "1304,75", "1314"),
       "",
       0},
      {"the report takes the separator given",
       {"-a", "95.25", "--decimal-separator", ".", "-l", "2:15:30", "-s", "1400"},
       kRussianLocale,
       Report("8130", "1400", "95.25", "1304.75", "1314"),
       "",
       0},
      {"an exponent", {"--size=1e3", "-B"}, kEnglishLocale, "1389\n", "", 0},
      // The largest number, in the shortest length: the bitrate fits 64 bits.
      {"the largest size", {"-s", "1e15", "-l", "1", "-B"}, kEnglishLocale, "8.192E18\n", "", 0},
      // Zero of either sign is no negative number.
      {"a size of minus zero", {"-s", "-0", "-a", "0", "-B"}, kEnglishLocale, "0\n", kOversize, 3},
      {"an audio size of minus zero", {"-a", "-0", "-B"}, kEnglishLocale, "1061\n", "", 0},
      {"no file",
       {"-a", "Нет файла", "-B"},
       kEnglishLocale,
       "940\n",
       "warning: Файл аудио не выбран!\n"
       "warning: Нажмите на кнопку \"...\" и выберите аудиофайл\n"
       "warning: \n"
       "warning: Подставлен псевдо-файл размером 80 Мб!\n"
       "warning: Требуется перерасчет!!!\n",
       0},
  };
  for (const StrictCase& c : cases) {
    SCOPED_TRACE(c.name);
    // EXPECT rather than ASSERT below, so that one failing case still shows all three differences
    // and the remaining cases run.
    const CalcResult r = Run(c.arguments, c.env);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
  }
}

TEST_F(StrictModeTest, AMissingAudioFileIsAFileError) {
  const CalcResult r = Run({"-f", Path("missing.mp3")});
  // Status 1, not 2: the command line is well formed and it is the file that fails.
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // The message names the long option even though the short one was given, so a script can match
  // one spelling.
  EXPECT_EQ(r.err, "error: --audio-file: File not found.\n");
}

TEST_F(StrictModeTest, AMeasuredFileNeedsNoPoint) {
  // 0,187 MB in a Russian locale is read as it was written.
  const CalcResult r = Run({"-f", MakeFile("a.mp3", 3 * 65536), "-B"}, kRussianLocale);
  EXPECT_EQ(r.status, 0);
  // 3 * 65536 = 196608 bytes are 0.1875 MB, and (700 - 0.1875) * 8192 / 5400 = 1061.6. The point
  // of the case is that the program's own measured size is not refused over its separator.
  EXPECT_EQ(r.out, "1061\n");
}

using CommandLineTest = CalcProgramTest;

// Every command line refused, for whatever option and reason, is one line
// on stderr, "error: --option: what", nothing on stdout and status 2; with
// --json the same message is the error of kind "usage".
TEST_F(CommandLineTest, EveryRefusalIsOneLineAndStatusTwo) {
  const std::string one_audio =
      " (the report takes one of --audio-bitrate, --audio-size and --audio-file)";
  // `message` is the text between "error: " and the line end. Where several complaints would fit,
  // the table fixes which one wins: '-Infinity' is not finite rather than negative, and '-1e5000'
  // is negative rather than out of range, so finiteness is judged before the sign and the sign
  // before the magnitude. For the length, 596524:00:00 is 2147486400 seconds, the first whole hour
  // beyond the limit of 2147483647.
  const struct {
    std::vector<std::string> arguments;
    std::string env;
    std::string message;
  } cases[] = {
      // The options themselves.
      {{"--bogus"}, kEnglishLocale, "--bogus: unknown option"},
      {{"--bogus=3"}, kEnglishLocale, "--bogus: unknown option"},
      {{"--audio=5"},
       kEnglishLocale,
       "--audio: ambiguous (--audio-bitrate, --audio-size, --audio-file, --audio-codec)"},
      {{"-x"}, kEnglishLocale, "-x: unknown option"},
      {{"-ф"}, kEnglishLocale, "-ф: unknown option"},
      {{"-Bфa", "5"}, kEnglishLocale, "-ф: unknown option"},
      {{"--size"}, kEnglishLocale, "--size: needs a value"},
      {{"-s"}, kEnglishLocale, "--size: needs a value"},
      {{"--bitrate-only=yes"}, kEnglishLocale, "--bitrate-only: takes no value"},
      {{"positional"}, kEnglishLocale, "'positional': unexpected argument (no option takes it)"},
      {{"--", "-B"}, kEnglishLocale, "'-B': unexpected argument (no option takes it)"},
      {{"-a", "5", "-b", "128"},
       kEnglishLocale,
       "--audio-bitrate: does not go with --audio-size" + one_audio},
      {{"--size", "\xff\xfe"}, kEnglishLocale, "--size: the value is not valid UTF-8"},
      {{"--decimal-separator", ",,"},
       kEnglishLocale,
       "--decimal-separator: ',,' is not one character"},
      // The length.
      {{"--length", "1:abc:00"}, kEnglishLocale, "--length: 'abc' is not a whole number"},
      {{"-l", "1::00"}, kEnglishLocale, "--length: '' is not a whole number"},
      {{"-l", "-5"}, kEnglishLocale, "--length: '-5' is not a whole number"},
      {{"-l", "5400."}, kEnglishLocale, "--length: '5400.' is not a number of seconds"},
      {{"-l", "1:60:00"}, kEnglishLocale, "--length: '1:60:00': minutes must be below 60"},
      {{"-l", "1:30:60"}, kEnglishLocale, "--length: '1:30:60': seconds must be below 60"},
      {{"-l", "1:1:30:00"}, kEnglishLocale, "--length: '1:1:30:00' is not H:M:S, M:S or seconds"},
      {{"-l", "0:0:0"},
       kEnglishLocale,
       "--length: '0:0:0' is zero; the length must be at least 1 second"},
      {{"-l", "596524:00:00"},
       kEnglishLocale,
       "--length: '596524:00:00' is longer than 2147483647 seconds"},
      // The sizes and bitrates: no number, not decimal, not finite.
      {{"-b", "abc"}, kEnglishLocale, "--audio-bitrate: 'abc' is not a number"},
      {{"-b", "-x"}, kEnglishLocale, "--audio-bitrate: '-x' is not a number"},
      {{"--size="}, kEnglishLocale, "--size: '' is not a number"},
      {{"-s", "95.2.5"}, kEnglishLocale, "--size: '95.2.5' is not a number"},
      {{"-b", "nan"}, kEnglishLocale, "--audio-bitrate: 'nan' is not a number"},
      {{"--size", "NaN"}, kEnglishLocale, "--size: 'NaN' is not a number"},
      {{"-b", "inf"}, kEnglishLocale, "--audio-bitrate: 'inf' is not a finite number"},
      {{"-a", "-Infinity"}, kEnglishLocale, "--audio-size: '-Infinity' is not a finite number"},
      {{"-b", "0x10"}, kEnglishLocale, "--audio-bitrate: '0x10' is not a decimal number"},
      {{"-s", "$2BC"}, kEnglishLocale, "--size: '$2BC' is not a decimal number"},
      // The separators.
      {{"-b", "1,5"},
       kEnglishLocale,
       "--audio-bitrate: '1,5' has ',' but the decimal separator is '.'"},
      {{"-s", "700,5", "-B"},
       kEnglishLocale,
       "--size: '700,5' has ',' but the decimal separator is '.'"},
      {{"-a", "95,25", "--decimal-separator", "."},
       kRussianLocale,
       "--audio-size: '95,25' has ',' but the decimal separator is '.'"},
      {{"-s", "1.000,5"}, kRussianLocale, "--size: '1.000,5' has both '.' and ','"},
      // Below zero, beyond the range, too large.
      {{"-b", "-128"}, kEnglishLocale, "--audio-bitrate: '-128' is negative"},
      {{"-a", "-50"}, kEnglishLocale, "--audio-size: '-50' is negative"},
      {{"--size=-700"}, kEnglishLocale, "--size: '-700' is negative"},
      {{"-s", " -0.5e1 "}, kEnglishLocale, "--size: ' -0.5e1 ' is negative"},
      {{"-s", "-1,5"}, kRussianLocale, "--size: '-1,5' is negative"},
      {{"-a", "-1.5"}, kRussianLocale, "--audio-size: '-1.5' is negative"},
      {{"-b", "-1e5000"}, kEnglishLocale, "--audio-bitrate: '-1e5000' is negative"},
      {{"-s", "1e-5000"}, kEnglishLocale, "--size: '1e-5000' is out of range"},
      {{"-b", "1e300"}, kEnglishLocale, "--audio-bitrate: '1e300' is too large (at most 1e15)"},
      {{"-s", "1e5000"}, kEnglishLocale, "--size: '1e5000' is too large (at most 1e15)"},
      {{"-s", "100000000000000000000"},
       kEnglishLocale,
       "--size: '100000000000000000000' is too large (at most 1e15)"},
      {{"-s", "1000000000000000.5"},
       kEnglishLocale,
       "--size: '1000000000000000.5' is too large (at most 1e15)"},
      // The numbers come before the files.
      {{"-s", "nan", "-f", Path("missing.mp3")}, kEnglishLocale, "--size: 'nan' is not a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    CalcResult r = Run(c.arguments, c.env);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "error: " + c.message + "\n");
    std::vector<std::string> json = c.arguments;
    // In front, not at the end: after a trailing "--size" the added word would stand where the
    // value belongs, and after "--" it would be a positional argument, so the case would test
    // something else.
    json.insert(json.begin(), "--json");
    r = Run(json, c.env);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "error: " + c.message + "\n");
    // A substring is enough here because the rest of the JSON is not this test's concern. The
    // message can be pasted in unescaped since no case has a double quote or a backslash in it; a
    // new case with one would need escaping. Non-ASCII letters such as 'ф' must appear as
    // themselves.
    EXPECT_NE(r.out.find("\"error\":{\"kind\":\"usage\",\"message\":\"" + c.message + "\"}"),
              std::string::npos)
        << r.out;
  }
}

// Runs the program with `arguments`, stdout into `out` and stderr the
// writing end of a pipe whose reading end is closed already; gives the exit
// status, -1 when a signal ended it.
int RunWithStderrUnread(const std::vector<std::string>& arguments, const std::string& out) {
  // The reading end is closed before the fork, so neither process holds one and a write to stderr
  // fails at once. By default such a write also raises SIGPIPE, which would end the program before
  // it could give its own status.
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) {
    // No exit status and not the -1 of a signal either, so a pipe that could not be made is told
    // apart from a failing program.
    return -2;
  }
  ::close(pipe_ends[0]);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // O_TRUNC matters because the cases share one output file: without it, a usage error, which
    // prints nothing, would leave the bitrate of an earlier case to be read.
    const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, 0);
    ::dup2(out_fd, 1);
    ::dup2(pipe_ends[1], 2);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    // execv wants pointers to non-const char but does not write through them. They point into
    // `arguments`, which stays alive until the program is replaced.
    std::vector<char*> argv = {const_cast<char*>(TOVRATE_CALC)};
    for (const std::string& argument : arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // execv finds the end of the list by this null pointer. Should execv return, the child leaves
    // through _exit, which neither flushes the stdio buffers copied from the test process nor lets
    // the child carry on running tests.
    argv.push_back(nullptr);
    ::execv(TOVRATE_CALC, argv.data());
    ::_exit(127);
  }
  ::close(pipe_ends[1]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // waitpid gives an encoded status; the exit code may be taken from it only after a normal exit.
  // No case expects -1, so death by SIGPIPE shows up as a failure.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The report and its status do not hang on stderr: closed, full, or a pipe
// that nobody reads.
TEST_F(CommandLineTest, TheReportAndTheStatusDoNotDependOnStderr) {
  // The first case has both a result and a warning: (10 - 84.375) * 8192 / 5400 = -112.8, cut to
  // -112. Losing the warning must change neither that line nor status 3.
  const struct {
    std::vector<std::string> arguments;
    std::string out;
    int status;
  } cases[] = {
      {{"-s", "10", "-B"}, "-112\n", 3},  // with the oversize warning
      {{"-B"}, "933\n", 0},
      {{"-l", "0", "-B"}, "", 2},  // usage errors
      {{"--bogus"}, "", 2},
      {{"-s", "abc", "-B"}, "", 2},
      {{"-f", "/nonexistent/a.mp3", "-B"}, "", 1},  // a file error
  };
  // The first two are shell redirections, pasted into the command as they stand; the third is just
  // a marker for the branch that forks, since a shell redirection cannot set up such a pipe.
  for (const char* err : {"2>&-", "2>/dev/full", "unread pipe"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << err << " " << testing::PrintToString(c.arguments));
      int status = -1;
      // The view compares the characters; == on two char pointers would compare addresses.
      if (std::string_view(err) == "unread pipe") {
        status = RunWithStderrUnread(c.arguments, Path("out"));
      } else {
        // Single quotes keep the shell from interpreting the arguments. This holds as long as no
        // argument contains a single quote itself, which is true of the cases above.
        std::string command = kEnglishLocale + " '" TOVRATE_CALC "'";
        for (const std::string& argument : c.arguments) {
          command += " '" + argument + "'";
        }
        // std::system returns once the command has ended, with a wait status rather than the exit
        // code, hence the same decoding as after waitpid.
        const int raw =
            std::system((command + " >'" + Path("out") + "' " + err + " </dev/null").c_str());
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
      }
      EXPECT_EQ(status, c.status);
      // Both ways of running have waited for the program to end, so the file is complete when it
      // is opened.
      std::ifstream file(Path("out"), std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), c.out);
    }
  }
}

TEST_F(CommandLineTest, ShortLongAndAttachedFormsMeanTheSame) {
  // 2:15:30 is 8130 seconds, and (1400 - 95.25) * 8192 / 8130 = 1314.7. All three values enter the
  // result, so an attached value that is cut or misread would most likely change it.
  const std::string expected = "1314\n";
  // The last list ends in "--" with nothing after it, which must be accepted and change nothing.
  // The temporary vector lives until the loop is over, so the references into it stay valid.
  for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
           {"-l", "2:15:30", "-s", "1400", "-a", "95.25", "-B"},
           {"-l2:15:30", "-s1400", "-a95.25", "-B"},
           {"--length=2:15:30", "--size=1400", "--audio-size=95.25", "--bitrate-only"},
           {"--length", "2:15:30", "--size", "1400", "--audio-size", "95.25", "--bitrate-only",
            "--"},
       }) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const CalcResult r = Run(arguments);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.status, 0);
  }
}

TEST_F(CommandLineTest, HelpAndVersion) {
  for (const char* help : {"-h", "--help"}) {
    const CalcResult r = Run({help});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.starts_with("Usage: tovrate-calc [OPTION]...\n")) << r.out;
    EXPECT_EQ(r.err, "");
  }
  for (const char* version : {"-V", "--version"}) {
    const CalcResult r = Run({version});
    EXPECT_EQ(r.status, 0);
    // The version line first, for scripts and help2man; the licence as GNU
    // programs state it after.
    EXPECT_TRUE(r.out.starts_with("tovrate-calc " TOVRATE_VERSION "\n")) << r.out;
    // The leading line break in the pattern requires the notice to begin a line; the licence
    // pattern below has no closing one, so its line may go on.
    EXPECT_NE(r.out.find("\nCopyright (C) 2026 the Tovrate authors\n"), std::string::npos);
    EXPECT_NE(r.out.find("\nLicense GPLv3+: GNU GPL version 3 or later"), std::string::npos);
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(CommandLineTest, AFailedWriteIsAnError) {
  // Four kinds of output that reach stdout: report, JSON, a report with the oversize warning, and
  // help. "-s 0" would otherwise end with 3, so it also shows that the failed write decides the
  // status.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{}, {"--json"}, {"-s", "0"}, {"--help"}}) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    // The third argument sends stdout to /dev/full, a Linux device that refuses writes with
    // ENOSPC. That error often surfaces only when buffered output is flushed, so the program must
    // check the flush as well as the printing.
    const CalcResult r = Run(arguments, kEnglishLocale, "/dev/full");
    EXPECT_EQ(r.status, 1);
    // Searched for rather than compared whole, because warnings may share stderr and the noun
    // after "the" is left open.
    EXPECT_NE(r.err.find("error: cannot write the "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(": No space left on device\n"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace tovrate
