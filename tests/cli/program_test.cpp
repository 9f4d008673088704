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

// Runs the program with rows of arguments and compares stdout, stderr and exit status, mostly as
// exact text, so a changed word or digit fails a row. Most tests go through Run of the
// CalcProgramTest fixture; the stderr test starts the program itself because it has to spoil
// descriptor 2 first. Status 0 goes with a usable result, 1 with a conversion, file, write or
// arithmetic error, 2 with a usage error, and 3 with audio that fills or exceeds the target size.
// On stderr, usage errors end with the hint declared here.
constexpr const char* kHint = "Try 'tovrate-calc --help' for more information.\n";
// Expected where the audio size reaches the target, equality included: 700 against 700 draws it
// too.
constexpr const char* kOversize =
    "warning: Неверные данные!\n"
    "warning: Размер звукового файла превышает размер желаемого файла\n";

// One run and what it must produce. Strings are compared whole, so an empty out or err means a
// silent stream, not an unchecked one.
struct StrictCase {
  const char* name;
  std::vector<std::string> arguments;
  // Picks the decimal separator: 700,5 passes under one locale and is refused under another.
  std::string env;
  std::string out;
  std::string err;
  // With 3 a bitrate is still printed, so a script has to look at the status before it uses the
  // number.
  int status;
};

using StrictModeTest = CalcProgramTest;

TEST_F(StrictModeTest, Cases) {
  const std::string usage = std::string(kHint);
  // Fractions of a second round up: 5400.04 becomes 5401, and 0.5 becomes 1, giving 5734400 - 128
  // = 5734272. The longest length is a 32-bit limit: 596524 * 3600 = 2147486400 is just above it.
  // A bad length is a usage error with the hint; a bad size or bitrate text exits with 1 and no
  // hint. The 1E20 row still expects the report up to the video size, since only the bitrate,
  // about 1.5E20, is too large for 64 bits.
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
      {"minutes that are no number",
       {"--length", "1:abc:00"},
       kEnglishLocale,
       "",
       "error: --length: 'abc' is not a whole number\n" + usage,
       2},
      {"an empty part",
       {"-l", "1::00"},
       kEnglishLocale,
       "",
       "error: --length: '' is not a whole number\n" + usage,
       2},
      {"a sign",
       {"-l", "-5"},
       kEnglishLocale,
       "",
       "error: --length: '-5' is not a whole number\n" + usage,
       2},
      {"a point without digits",
       {"-l", "5400."},
       kEnglishLocale,
       "",
       "error: --length: '5400.' is not a number of seconds\n" + usage,
       2},
      {"60 minutes",
       {"-l", "1:60:00"},
       kEnglishLocale,
       "",
       "error: --length: '1:60:00': minutes must be below 60\n" + usage,
       2},
      {"60 seconds",
       {"-l", "1:30:60"},
       kEnglishLocale,
       "",
       "error: --length: '1:30:60': seconds must be below 60\n" + usage,
       2},
      {"four parts",
       {"-l", "1:1:30:00"},
       kEnglishLocale,
       "",
       "error: --length: '1:1:30:00' is not H:M:S, M:S or seconds\n" + usage,
       2},
      {"zero length",
       {"-l", "0:0:0"},
       kEnglishLocale,
       "",
       "error: --length: '0:0:0' is zero; the length must be at least 1 second\n" + usage,
       2},
      {"too long",
       {"-l", "596524:00:00"},
       kEnglishLocale,
       "",
       "error: --length: '596524:00:00' is longer than 2147483647 seconds\n" + usage,
       2},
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
      {"comma in an English locale",
       {"-s", "700,5", "-B"},
       kEnglishLocale,
       "",
       "error: --size: '700,5' is not a valid floating point value.\n",
       1},
      {"point and comma together",
       {"-s", "1.000,5"},
       kRussianLocale,
       "",
       "error: --size: '1.000,5' is not a valid floating point value.\n",
       1},
      {"two points",
       {"-s", "95.2.5"},
       kEnglishLocale,
       "",
       "error: --size: '95.2.5' is not a valid floating point value.\n",
       1},
      {"the report takes the locale's separator",
       {"-l", "2:15:30", "-s", "1400", "-a", "95.25"},
       kRussianLocale,
       Report("8130", "1400", "95,25", "1304,75", "1314"),
       "",
       0},
      {"the report takes the separator given",
       {"-a", "95,25", "--decimal-separator", ".", "-l", "2:15:30", "-s", "1400", "-B"},
       kRussianLocale,
       "",
       "error: --audio-size: '95,25' is not a valid floating point value.\n",
       1},
      {"an exponent", {"--size=1e3", "-B"}, kEnglishLocale, "1389\n", "", 0},
      {"audio bitrate that is no number",
       {"-b", "abc"},
       kEnglishLocale,
       "",
       "error: --audio-bitrate: 'abc' is not a valid floating point value.\n",
       1},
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
      {"a bitrate beyond 64 bits",
       {"-s", "100000000000000000000"},
       kEnglishLocale,
       "Длина видео (сек): 5400\nРазмер файла (Мб): 1E20\nРазмер аудио (Мб): 84.375\n"
       "Размер видео (Мб): 1E20\n\n",
       "error: Invalid floating point operation.\n",
       1},
  };
  for (const StrictCase& c : cases) {
    // EXPECT failures do not stop the loop, so the trace has to tell which row differed.
    SCOPED_TRACE(c.name);
    const CalcResult r = Run(c.arguments, c.env);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
  }
}

// The command line is well formed, so the status is 1 without the usage hint, and no part of the
// report may come out.
TEST_F(StrictModeTest, AMissingAudioFileIsAFileError) {
  const CalcResult r = Run({"-f", Path("missing.mp3")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "error: --audio-file: File not found.\n");
}

TEST_F(StrictModeTest, AMeasuredFileNeedsNoPoint) {
  // 0,187 MB in a Russian locale is read as it was written.
  const CalcResult r = Run({"-f", MakeFile("a.mp3", 3 * 65536), "-B"}, kRussianLocale);
  EXPECT_EQ(r.status, 0);
  // 3 * 65536 bytes are 0.1875 MB, cut to 0.187; (700 - 0.187) * 8192 / 5400 = 1061.6.
  EXPECT_EQ(r.out, "1061\n");
}

using CommandLineTest = CalcProgramTest;

TEST_F(CommandLineTest, UsageErrorsExitWithTwo) {
  // Short options are split by whole UTF-8 characters: in -Bфa the B passes as a flag and the
  // error names ф, not its first byte. After -- even -B is a plain argument and refused. Messages
  // give the long name, also for -s. Arguments count from 1 after the program name, so the bytes
  // after --size are argument 2.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-x"}, "unknown option '-x'"},
      {{"-ф"}, "unknown option '-ф'"},
      {{"-Bфa", "5"}, "unknown option '-ф'"},
      {{"--size"}, "--size needs a value"},
      {{"-s"}, "--size needs a value"},
      {{"--bitrate-only=yes"}, "--bitrate-only takes no value"},
      {{"positional"}, "unexpected argument 'positional'"},
      {{"--", "-B"}, "unexpected argument '-B'"},
      {{"-a", "5", "-b", "128"},
       "give only one of --audio-bitrate, --audio-size and --audio-file, not --audio-size and "
       "--audio-bitrate"},
      {{"--size", "\xff\xfe"}, "argument 2 is not valid UTF-8"},
      {{"--decimal-separator", ",,"}, "--decimal-separator takes exactly one character, not ',,'"},
  };
  for (const auto& [arguments, message] : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const CalcResult r = Run(arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "error: " + message + "\n" + kHint);
  }
}

// A size or a bitrate below zero is no input a script means; the window's
// rules keep their arithmetic.
TEST_F(CommandLineTest, NegativeNumbersAreUsageErrorsNamingTheOption) {
  const struct {
    std::vector<std::string> arguments;
    std::string env;
    std::string message;  // empty: accepted
  } cases[] = {
      {{"-b", "-128"}, kEnglishLocale, "--audio-bitrate: '-128' is negative"},
      {{"-a", "-50"}, kEnglishLocale, "--audio-size: '-50' is negative"},
      {{"--size=-700"}, kEnglishLocale, "--size: '-700' is negative"},
      {{"-s", " -0.5e1 "}, kEnglishLocale, "--size: ' -0.5e1 ' is negative"},
      {{"-s", "-1,5"}, kRussianLocale, "--size: '-1,5' is negative"},
      {{"-a", "-1.5"}, kRussianLocale, "--audio-size: '-1.5' is negative"},
      // Zero of either sign is no negative size.
      {{"-s", "-0", "-a", "0"}, kEnglishLocale, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    CalcResult r = Run(c.arguments, c.env);
    if (c.message.empty()) {
      // Only the usage status is ruled out; what zero against zero gives is left open.
      EXPECT_NE(r.status, 2) << r.err;
      continue;
    }
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The message quotes the text as given, spaces and separator included: -1.5 keeps its point
    // under a Russian locale.
    EXPECT_EQ(r.err, "error: " + c.message + "\n" + kHint);
    // The same input with --json keeps status 2, but the error moves to stdout as an object.
    std::vector<std::string> json = c.arguments;
    json.push_back("--json");
    r = Run(json, c.env);
    EXPECT_EQ(r.status, 2);
    // The message is pasted in without JSON escaping, which holds as long as no row contains a
    // double quote, a backslash or a control character.
    EXPECT_NE(r.out.find("\"error\":{\"kind\":\"usage\",\"message\":\"" + c.message + "\"}"),
              std::string::npos)
        << r.out;
  }
  // A text that is no number stays a conversion error.
  const CalcResult r = Run({"-b", "-x"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "error: --audio-bitrate: '-x' is not a valid floating point value.\n");
}

// Runs the program with `arguments`, stdout into `out` and stderr the
// writing end of a pipe whose reading end is closed already; gives the exit
// status, -1 when a signal ended it.
int RunWithStderrUnread(const std::vector<std::string>& arguments, const std::string& out) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) {
    // Differs from the -1 for a signal; neither equals an expected status, so the caller's check
    // fails on both.
    return -2;
  }
  ::close(pipe_ends[0]);
  // The reading end is closed before the fork so that the child inherits no copy. With a reader
  // still open, stderr would just fill the pipe's buffer and the case would test nothing.
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The cases share one path; without O_TRUNC, output of an earlier case would survive a run
    // that prints nothing.
    const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, 0);
    ::dup2(out_fd, 1);
    ::dup2(pipe_ends[1], 2);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    std::vector<char*> argv = {const_cast<char*>(TOVRATE_CALC)};
    for (const std::string& argument : arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // execv finds the end of the list by this null pointer. It returns only on failure, and no
    // case expects the 127 that follows.
    argv.push_back(nullptr);
    ::execv(TOVRATE_CALC, argv.data());
    ::_exit(127);
  }
  ::close(pipe_ends[1]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // WEXITSTATUS is meaningful only after a normal exit, so a death by SIGPIPE must not reach it.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The report and its status do not hang on stderr: closed, full, or a pipe
// that nobody reads.
TEST_F(CommandLineTest, TheReportAndTheStatusDoNotDependOnStderr) {
  // The rows cover statuses 0 to 3, and a message that cannot be written must not turn one into
  // another. In the first, (10 - 84.375) * 8192 / 5400 = -112.8 is cut to -112.
  const struct {
    std::vector<std::string> arguments;
    std::string out;
    int status;
  } cases[] = {
      {{"-s", "10", "-B"}, "-112\n", 3},  // with the oversize warning
      {{"-B"}, "933\n", 0},
      {{"-l", "0", "-B"}, "", 2},  // usage errors
      {{"--bogus"}, "", 2},
      {{"-s", "abc", "-B"}, "", 1},  // a conversion error
  };
  // The first two are shell redirections: descriptor 2 closed, and a device that fails each write
  // as a full disk does. The third is only a marker for the branch below and never reaches the
  // shell.
  for (const char* err : {"2>&-", "2>/dev/full", "unread pipe"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << err << " " << testing::PrintToString(c.arguments));
      int status = -1;
      if (std::string_view(err) == "unread pipe") {
        status = RunWithStderrUnread(c.arguments, Path("out"));
      } else {
        std::string command = kEnglishLocale + " '" TOVRATE_CALC "'";
        for (const std::string& argument : c.arguments) {
          // Single quotes are enough because no argument in these cases contains one.
          command += " '" + argument + "'";
        }
        // std::system gives a wait status, not an exit code, hence the unpacking below.
        const int raw =
            std::system((command + " >'" + Path("out") + "' " + err + " </dev/null").c_str());
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
      }
      EXPECT_EQ(status, c.status);
      std::ifstream file(Path("out"), std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), c.out);
    }
  }
}

TEST_F(CommandLineTest, ShortLongAndAttachedFormsMeanTheSame) {
  const std::string expected = "1314\n";
  // The last row also ends with a bare --, which must be accepted when nothing follows it.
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
    EXPECT_NE(r.out.find("\nCopyright (C) 2026 the Tovrate authors\n"), std::string::npos);
    EXPECT_NE(r.out.find("\nLicense GPLv3+: GNU GPL version 3 or later"), std::string::npos);
    EXPECT_EQ(r.err, "");
  }
}

TEST_F(CommandLineTest, AFailedWriteIsAnError) {
  // /dev/full can be opened but refuses writes with ENOSPC. Size 0 alone would exit with 3; the
  // write error has to win, since the script never received the number. Searching for parts of the
  // message leaves room for other stderr text and for the name of what was being written.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{}, {"--json"}, {"-s", "0"}, {"--help"}}) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const CalcResult r = Run(arguments, kEnglishLocale, "/dev/full");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("error: cannot write the "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(": No space left on device\n"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace tovrate
