// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// tovrate-calc --window-rules: the window's report for every input, with
// the window's corrections, and exit status 0 after warnings.

#include "tests/cli/calc_program.h"

namespace tovrate {
namespace {

// Covers the mode that corrects or keeps odd input where strict mode refuses it. Tests call
// RunWindow, which puts the mode's option ahead of their arguments and passes them to Run of the
// base fixture, then check the streams and the status. Bitrates are (target MB - audio MB) * 8192
// / seconds, cut toward zero.
class WindowRulesTest : public CalcProgramTest {
 protected:
  CalcResult RunWindow(std::vector<std::string> arguments,
                       const std::string& env = kEnglishLocale) {
    arguments.insert(arguments.begin(), "--window-rules");
    return Run(arguments, env);
  }
};

TEST_F(WindowRulesTest, DefaultInputsPrintTheReport) {
  const CalcResult r = RunWindow({});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, Report("5400", "700", "84.375", "615.625", "933"));
  EXPECT_EQ(r.err, "");
}

TEST_F(WindowRulesTest, WorkedReportWithCommaAndBitrateOnly) {
  const CalcResult r = RunWindow({"--length", "2:15:30", "--size=1400", "--audio-size", "95,25",
                                  "--decimal-separator", ",", "--bitrate-only"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "1314\n");
}

TEST_F(WindowRulesTest, ZeroLengthAndNoFileAreCorrectedWithWarnings) {
  const CalcResult r =
      RunWindow({"--length", "0:0:0", "--audio-size", "Нет файла", "--bitrate-only"});
  EXPECT_EQ(r.status, 0);
  // Both corrections show in the number: 80 MB stands in for the file and 5400 s for the zero
  // length, so (700 - 80) * 8192 / 5400 = 940.6.
  EXPECT_EQ(r.out, "940\n");
  EXPECT_EQ(r.err,
            "warning: Файл аудио не выбран!\n"
            "warning: Нажмите на кнопку \"...\" и выберите аудиофайл\n"
            "warning: \n"
            "warning: Подставлен псевдо-файл размером 80 Мб!\n"
            "warning: Требуется перерасчет!!!\n"
            "warning: Продолжительность равна нулю!\n"
            "warning: Необходимая продолжительность: как минимум 1 секунда\n");
}

TEST_F(WindowRulesTest, OversizeIsReportedWithStatusZero) {
  const CalcResult r = RunWindow({"--size", "650", "--audio-size", "700", "--bitrate-only"});
  EXPECT_EQ(r.status, 0);
  // -50 * 8192 / 5400 = -75.9 is cut toward zero, not down to -76.
  EXPECT_EQ(r.out, "-75\n");
  EXPECT_EQ(r.err,
            "warning: Неверные данные!\n"
            "warning: Размер звукового файла превышает размер желаемого файла\n");
}

// The window takes a negative number as it stands, and so do its rules.
TEST_F(WindowRulesTest, NegativeNumbersKeepTheWindowsArithmetic) {
  CalcResult r = RunWindow({"--audio-bitrate", "-128"});
  EXPECT_EQ(r.status, 0);
  // Negative audio adds to the video: 700 + 84.375 = 784.375 MB, and 784.375 * 8192 / 5400 =
  // 1189.9.
  EXPECT_EQ(r.out, Report("5400", "700", "-84.375", "784.375", "1189"));
  r = RunWindow({"--size", "-700", "--audio-size", "-50", "--bitrate-only"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "-986\n");  // -650 MB over 5400 s
}

TEST_F(WindowRulesTest, ErrorsExitWithOneAfterTheLinesWritten) {
  CalcResult r = RunWindow({"--size", "abc"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "error: --size: 'abc' is not a valid floating point value.\n");

  // Only the locale's own separator is taken here; strict mode would accept this point in a
  // Russian locale.
  r = RunWindow({"--audio-bitrate", "1.5"}, kRussianLocale);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "error: --audio-bitrate: '1.5' is not a valid floating point value.\n");

  r = RunWindow({"--size", "100000000000000000000"});
  EXPECT_EQ(r.status, 1);
  // Lines written before the failure stay on stdout; only the bitrate, too large for 64 bits, is
  // absent.
  EXPECT_EQ(r.out,
            "Длина видео (сек): 5400\nРазмер файла (Мб): 1E20\nРазмер аудио (Мб): 84.375\n"
            "Размер видео (Мб): 1E20\n\n");
  EXPECT_EQ(r.err, "error: Invalid floating point operation.\n");
}

TEST_F(WindowRulesTest, LengthFieldsAreReadByTheFieldRuleAndNotWrapped) {
  // 150 h + 10 min - 5 s = 540595 s; (5734400 - 128 * 540595) / 540595.
  CalcResult r = RunWindow({"--length", "150:$A:-5", "--bitrate-only"});
  EXPECT_EQ(r.status, 0);
  // $A is hexadecimal for 10, and the negative seconds are subtracted. The quotient is -117.4.
  EXPECT_EQ(r.out, "-117\n");
  // A part that is no whole number counts as 0: 30 minutes.
  r = RunWindow({"--length", "1,5:30:x", "--bitrate-only"});
  // 1,5 and x both count as 0, which leaves 1800 s: 5734400 / 1800 - 128 = 3057.8.
  EXPECT_EQ(r.out, "3057\n");
  // Only the three fields' form.
  r = RunWindow({"--length", "1:30"});
  // Strict mode reads two parts as M:S; here they are a usage error.
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
}

TEST_F(WindowRulesTest, AudioFileIsMeasured) {
  const std::string file = MakeFile("a.mp3", 3 * 65536);
  CalcResult r = RunWindow({"--audio-file", file, "--decimal-separator", ","});
  EXPECT_EQ(r.status, 0);
  // 196608 / 1048576 = 0.1875, cut to three decimals and not rounded up to 0,188.
  EXPECT_NE(r.out.find("Размер аудио (Мб): 0,187\n"), std::string::npos) << r.out;

  r = RunWindow({"--audio-file", Path("missing.mp3")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "error: --audio-file: File not found.\n");
}

TEST_F(WindowRulesTest, SeparatorComesFromTheLocale) {
  // (700.5 - 84.375) * 8192 / 5400 = 934.7, against 933 for 700, so a lost fraction would show.
  EXPECT_EQ(RunWindow({"--size", "700.5", "--bitrate-only"}).out, "934\n");
  EXPECT_EQ(RunWindow({"--size", "700,5", "--bitrate-only"}, kRussianLocale).out, "934\n");
  // An unknown locale name falls back to ".".
  EXPECT_EQ(RunWindow({"--size", "700.5", "--bitrate-only"}, "LC_ALL=xx_XX.bogus").out, "934\n");
}

}  // namespace
}  // namespace tovrate
