// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// tovrate-calc --json: one object that a program can read, also after
// warnings and errors.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "tests/cli/calc_program.h"

namespace tovrate {
namespace {

using nlohmann::json;

// Runs the program with --json and compares the parsed object with what the run should give:
// numbers, report lines, warnings and error. RunJson checks the exit status and the one-line form
// first, so the tests look only at the object's members. Those that a failed run never reached are
// null or empty arrays.
class JsonOutputTest : public CalcProgramTest {
 protected:
  json RunJson(std::vector<std::string> arguments, int expected_status,
               const std::string& env = kEnglishLocale) {
    // Added last, so in the usage-error cases the bad option stands before --json and the answer
    // must still be JSON.
    arguments.push_back("--json");
    const CalcResult r = Run(arguments, env);
    EXPECT_EQ(r.status, expected_status);
    // Line breaks inside a warning's text have to be escaped, as a raw one would add to this
    // count.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    return json::parse(r.out);
  }
};

TEST_F(JsonOutputTest, ANormalReport) {
  // Numbers use "." whatever the report's separator.
  const json object = RunJson({"-l", "2:15:30", "-s", "1400", "-a", "95,25"}, 0, kRussianLocale);
  // 2:15:30 is 2*3600 + 15*60 + 30 = 8130 seconds.
  EXPECT_EQ(object["length_s"], 8130);
  EXPECT_EQ(object["total_mb"], 1400);
  EXPECT_EQ(object["audio_mb"], 95.25);
  EXPECT_EQ(object["video_mb"], 1304.75);
  // 1400 - 95.25 leaves 1304.75; 1304.75 * 8192 / 8130 is about 1314.7, and the expected 1314 has
  // the fraction dropped.
  EXPECT_EQ(object["bitrate_kbps"], 1314);
  // The comparison above would also accept 1314.0, because the library compares numbers by value;
  // this pins the type.
  EXPECT_TRUE(object["bitrate_kbps"].is_number_integer());
  EXPECT_EQ(object["report"], json::array({"Длина видео (сек): 8130", "Размер файла (Мб): 1400",
                                           "Размер аудио (Мб): 95,25", "Размер видео (Мб): 1304,75",
                                           "", "БИТРЕЙТ  (кбит/с): 1314"}));
  EXPECT_EQ(object["warnings"], json::array());
  EXPECT_TRUE(object["error"].is_null());
}

TEST_F(JsonOutputTest, WarningsKeepTheirKindAndLines) {
  json object = RunJson({"-a", "Нет файла", "-s", "50"}, 3);
  ASSERT_EQ(object["warnings"].size(), 2u);
  EXPECT_EQ(object["warnings"][0]["kind"], "no-file");
  EXPECT_EQ(object["warnings"][0]["text"],
            "Файл аудио не выбран!\nНажмите на кнопку \"...\" и выберите аудиофайл\n\n"
            "Подставлен псевдо-файл размером 80 Мб!\nТребуется перерасчет!!!");
  EXPECT_EQ(object["warnings"][1]["kind"], "oversize");
  EXPECT_EQ(object["audio_mb"], 80);
  // The no-file text makes the audio 80, and 50 - 80 = -30: this is why the second warning,
  // oversize, follows and the status is 3.
  EXPECT_EQ(object["video_mb"], -30);
  EXPECT_TRUE(object["error"].is_null());

  object = RunJson({"--window-rules", "-l", "0:0:0"}, 0);
  ASSERT_EQ(object["warnings"].size(), 1u);
  EXPECT_EQ(object["warnings"][0]["kind"], "zero-length");
  // A zero length is replaced by 5400 seconds (1:30:00) with a warning, and the run still ends
  // with status 0.
  EXPECT_EQ(object["length_s"], 5400);
}

TEST_F(JsonOutputTest, AnErrorKeepsWhatWasComputed) {
  // The window's arithmetic fails where a number gets beyond it.
  json object = RunJson({"--window-rules", "-s", "100000000000000000000"}, 1);
  EXPECT_EQ(object["error"], json({{"kind", "invalid-operation"},
                                   {"message", "Invalid floating point operation."}}));
  EXPECT_EQ(object["length_s"], 5400);
  EXPECT_EQ(object["total_mb"], 1e20);
  EXPECT_TRUE(object["bitrate_kbps"].is_null());
  // The full report has six lines, counting the blank one; here the run stops before the last, the
  // bitrate.
  EXPECT_EQ(object["report"].size(), 5u);

  object = RunJson({"--window-rules", "-s", "abc"}, 1);
  EXPECT_EQ(object["error"],
            json({{"kind", "conversion"},
                  {"message", "--size: 'abc' is not a valid floating point value."}}));
  // The size text fails to convert before anything is computed, so even the length is null, unlike
  // in the run above.
  EXPECT_TRUE(object["length_s"].is_null());
  EXPECT_EQ(object["report"], json::array());

  // The strict reading refuses the number before the calculation.
  object = RunJson({"-s", "abc"}, 2);
  EXPECT_EQ(object["error"],
            json({{"kind", "usage"}, {"message", "--size: 'abc' is not a number"}}));
  EXPECT_EQ(object["report"], json::array());

  object = RunJson({"-l", "1:abc:00"}, 2);
  // The message quotes the part that is wrong, not the whole "1:abc:00".
  EXPECT_EQ(object["error"],
            json({{"kind", "usage"}, {"message", "--length: 'abc' is not a whole number"}}));
  EXPECT_EQ(object["warnings"], json::array());

  // A short option beyond ASCII is named whole, not by its first byte.
  object = RunJson({"-Bф"}, 2);
  EXPECT_EQ(object["error"], json({{"kind", "usage"}, {"message", "-ф: unknown option"}}));
}

}  // namespace
}  // namespace tovrate
