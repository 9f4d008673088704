// End-to-end runs of the tovrate-calc program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

// Runs the built program through the shell and compares its exit status, standard output and
// standard error with exact expectations. Each run builds a quoted command line, catches both
// streams in files in the test's own folder and reads them back into a result. The two file names
// are fixed, so a later run in the same test overwrites them; the earlier result stays valid
// because it holds copies.
struct Result {
  int status;
  std::string out;
  std::string err;
};

// Inside single quotes the shell leaves everything alone except the quote itself, so each quote
// closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'. Without this,
// an argument such as 150:$A:-5 would lose its $A to variable expansion.
std::string Quote(const std::string& argument) {
  std::string quoted = "'";
  for (const char c : argument) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class CliTest : public tovrate::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    dir = Path("");
  }

  // The text in env goes in front of the command unquoted, so that the shell takes it as variable
  // assignments for this one run.
  Result Run(const std::vector<std::string>& arguments, const std::string& env = "LC_ALL=C") {
    std::string command = env + " " + Quote(TOVRATE_CALC);
    for (const std::string& argument : arguments) {
      command += " " + Quote(argument);
    }
    command += " >" + Quote(dir / "out") + " 2>" + Quote(dir / "err") + " </dev/null";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so it has to be decoded; -1 marks a
    // run that did not end by exiting.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(dir / "out"), Slurp(dir / "err")};
  }

  std::filesystem::path dir;
};

TEST_F(CliTest, DefaultInputsPrintTheReport) {
  // The soundtrack is 128 * 5400 / 8192 = 84.375 Mb, which leaves 615.625 Mb for video; 615.625 *
  // 8192 / 5400 = 933.9, cut to 933.
  const Result r = Run({});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "Длина видео (сек): 5400\n"
            "Размер файла (Мб): 700\n"
            "Размер аудио (Мб): 84.375\n"
            "Размер видео (Мб): 615.625\n"
            "\n"
            "БИТРЕЙТ  (кбит/с): 933\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(CliTest, WorkedReportWithCommaAndBitrateOnly) {
  // 2:15:30 is 8130 s, and (1400 - 95.25) * 8192 / 8130 = 1314.7, cut to 1314.
  const Result r = Run({"--length", "2:15:30", "--size=1400", "--audio-size", "95,25",
                        "--decimal-separator", ",", "--bitrate-only"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "1314\n");
}

TEST_F(CliTest, WarningsGoToStderrWithLineBreaks) {
  // 940 comes from the substitutes, 80 Mb of audio and 5400 s: (700 - 80) * 8192 / 5400 = 940.6.
  const Result r = Run({"--length", "0:0:0", "--audio-size", "Нет файла", "--bitrate-only"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "940\n");
  EXPECT_EQ(r.err,
            "warning: Файл аудио не выбран!\nНажмите на кнопку \"...\" и выберите аудиофайл\n\n"
            "Подставлен псевдо-файл размером 80 Мб!\nТребуется перерасчет!!!\n"
            "warning: Продолжительность равна нулю!\n"
            "Необходимая продолжительность: как минимум 1 секунда\n");
}

TEST_F(CliTest, ErrorsExitWithOneAfterTheLinesWritten) {
  Result r = Run({"--size", "abc"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "error: 'abc' is not a valid floating point value.\n");

  // The size converts, so the lines before the bitrate are already written when the bitrate itself
  // fails.
  r = Run({"--size", "100000000000000000000"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "Длина видео (сек): 5400\nРазмер файла (Мб): 1E20\nРазмер аудио (Мб): 84.375\n"
            "Размер видео (Мб): 1E20\n\n");
  EXPECT_EQ(r.err, "error: Invalid floating point operation.\n");
}

// $A is read as hexadecimal 10. The quotient is about -117.4, so -117 also shows that the fraction
// is dropped towards zero; rounding down would give -118.
TEST_F(CliTest, LengthFieldsAreNotWrapped) {
  const Result r = Run({"--length", "150:$A:-5", "--bitrate-only"});
  EXPECT_EQ(r.status, 0);
  // 150 h + 10 min - 5 s = 540595 s; (5734400 - 128 * 540595) / 540595.
  EXPECT_EQ(r.out, "-117\n");
}

TEST_F(CliTest, AudioFileIsMeasured) {
  {
    std::ofstream file(dir / "a.mp3", std::ios::binary);
    file << std::string(3 * 65536, 'x');
  }
  Result r = Run({"--audio-file", (dir / "a.mp3").string(), "--decimal-separator", ","});
  EXPECT_EQ(r.status, 0);
  // 196608 bytes are 0.1875 Mb, shown with three decimals and cut, not rounded to 0,188.
  EXPECT_NE(r.out.find("Размер аудио (Мб): 0,187\n"), std::string::npos) << r.out;

  r = Run({"--audio-file", (dir / "missing.mp3").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "error: File not found.\n");
}

// The half megabyte has to change the result for this to prove anything: 700 gives 933, while
// 700.5 gives 616.125 * 8192 / 5400 = 934.7.
TEST_F(CliTest, SeparatorComesFromTheLocale) {
  // C.UTF-8 is always present; its separator is ".". An unknown locale name
  // falls back to ".".
  EXPECT_EQ(Run({"--size", "700.5", "--bitrate-only"}, "LC_ALL=C.UTF-8").out, "934\n");
  EXPECT_EQ(Run({"--size", "700.5", "--bitrate-only"}, "LC_ALL=xx_XX.bogus").out, "934\n");
}

TEST_F(CliTest, UsageErrors) {
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"--size"},
      {"--length", "1:30"},
      {"--length", "1:30:0:0"},
      {"--audio-size", "5", "--audio-bitrate", "128"},
      {"--decimal-separator", ",,"},
      {"--decimal-separator", ""},
      {"--bitrate-only=yes"},
      {"--size", "\xff\xfe"},
      {"positional"},
  };
  for (const auto& arguments : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    const Result r = Run(arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Usage: tovrate-calc"), std::string::npos);
  }
  const Result help = Run({"--help"});
  EXPECT_EQ(help.status, 0);
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(help.out.rfind("Usage: tovrate-calc", 0), 0u);
}

}  // namespace
