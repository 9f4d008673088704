// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "calc/calculate_bitrate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/errors.h"
#include "calc/calc_texts.h"
#include "recording_window.h"
#include "tests/support/separator_fixture.h"

namespace tovrate {
namespace {

using ::testing::_;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs CalculateBitrate against a window that holds the input texts and records what the
// calculation does to it. A test fills the inputs with SetInputs, calls Run, and then compares the
// report, warnings, focus moves or the full call order. Corrections made during a run are written
// back into the same inputs, so they can be checked afterwards. Run turns an Exception into the
// error box text, which lets normal and failed runs be compared as strings.
class CalculateBitrateTest : public CommaSeparatorTest {
 protected:
  // Records add up over runs, so tests that loop over cases assign a new RecordingWindow before
  // each one.
  RecordingWindow window;

  // `audio` nullptr: no audio file measured.
  void SetInputs(TAudioMode mode, const char* target, const char* h, const char* m, const char* s,
                 const char* audio) {
    CalcInputs& inputs = window.inputs;
    inputs.audio_mode = mode;
    inputs.target_size_text = target;
    inputs.hours_text = h;
    inputs.minutes_text = m;
    inputs.seconds_text = s;
    if (mode == TAudioMode::amBitrate) {
      // Bitrate mode needs a real text here; nullptr has a meaning only in size mode.
      inputs.audio_bitrate_text = audio;
    } else if (audio != nullptr) {
      inputs.audio_size_text = audio;
    } else {
      // A missing file is an empty optional, not an empty text: "" would be converted and refused.
      inputs.audio_size_text.reset();
    }
  }

  static std::vector<std::string> Report(const char* length, const char* total, const char* audio,
                                         const char* video, const char* bitrate) {
    // The fifth line is blank and sets the bitrate apart from the sizes. A run that completes its
    // report yields exactly these six lines.
    return {std::string(kLengthLabel) + length,
            std::string(kTotalSizeLabel) + total,
            std::string(kAudioSizeLabel) + audio,
            std::string(kVideoSizeLabel) + video,
            "",
            std::string(kBitrateLabel) + bitrate};
  }

  // Runs and returns the error box text, or "" when the run ended normally.
  std::string Run() {
    try {
      CalculateBitrate(window);
    } catch (const Exception& error) {
      // ErrorBoxText supplies the closing full stop: the converter's own message has none, while
      // the texts expected from Run end with one.
      return ErrorBoxText(error.what());
    }
    return "";
  }
};

// The mode decides how the audio column of the tables is read: as kbit/s with kRate, as megabytes
// with kSize.
constexpr auto kRate = TAudioMode::amBitrate;
constexpr auto kSize = TAudioMode::amAudioSize;
constexpr const char* kNoFile = nullptr;

// Audio megabytes are bitrate * seconds / 8192: 128 * 5400 / 8192 = 84.375. The video gets the
// rest, 700 - 84.375 = 615.625, and its bitrate is 615.625 * 8192 / 5400 = 933.9, cut to 933.
// Cutting goes toward zero, so -50 MB gives -75 from -75.85. An oversize audio track still
// produces the whole report, with zero or negative video figures.
TEST_F(CalculateBitrateTest, WorkedReports) {
  const struct {
    TAudioMode mode;
    const char *target, *h, *m, *s, *audio;
    const char *length, *total, *audio_mb, *video, *bitrate;
    bool oversize;
  } cases[] = {
      {kRate, "700", "1", "30", "0", "128", "5400", "700", "84,375", "615,625", "933", false},
      {kSize, "1400", "2", "15", "30", "95,25", "8130", "1400", "95,25", "1304,75", "1314", false},
      {kRate, "1400", "2", "0", "0", "192", "7200", "1400", "168,75", "1231,25", "1400", false},
      {kRate, "700", "0", "0", "1", "56", "1", "700", "0,0068359375", "699,9931640625", "5734344",
       false},
      {kSize, "700", "1", "30", "0", "700", "5400", "700", "700", "0", "0", true},
      {kSize, "650", "1", "30", "0", "700", "5400", "650", "700", "-50", "-75", true},
      {kRate, "650", "99", "59", "59", "320", "359999", "650", "14062,4609375", "-13412,4609375",
       "-305", true},
      {kRate, "1000000000000000", "1", "30", "0", "128", "5400", "1E15", "84,375",
       "999999999999916", "1,51703703703691E15", false},
      // Not one of the listed reports: hex and leading-zero duration texts.
      {kRate, "700", "$1", "030", "0x0", "128", "5400", "700", "84,375", "615,625", "933", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h << ":" << c.m << ":" << c.s << ", " << c.target
                                    << " MB, audio " << c.audio);
    window = RecordingWindow();
    SetInputs(c.mode, c.target, c.h, c.m, c.s, c.audio);
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(window.report_lines, Report(c.length, c.total, c.audio_mb, c.video, c.bitrate));
    EXPECT_EQ(window.report_tone, TReportTone::kNormal);
    EXPECT_EQ(window.warnings, c.oversize ? std::vector<std::string>{std::string(kOversizeWarning)}
                                          : std::vector<std::string>{});
    EXPECT_EQ(window.focus_moves, 1);
  }
}

// The report is cleared once when the run opens and again after the tone is set, just before the
// lines are added. Focus moves last, so it marks a run that reached its end.
TEST_F(CalculateBitrateTest, BitratePassCallsTheWindowInOrder) {
  SetInputs(kRate, "700", "1", "30", "0", "128");
  ASSERT_EQ(Run(), "");
  EXPECT_THAT(
      window.calls,
      ElementsAre("SetReportText()", "SetReportTone(normal)", "SetReportText()",
                  "AddReportLine(Длина видео (сек): 5400)", "AddReportLine(Размер файла (Мб): 700)",
                  "AddReportLine(Размер аудио (Мб): 84,375)",
                  "AddReportLine(Размер видео (Мб): 615,625)", "AddReportLine()",
                  "AddReportLine(БИТРЕЙТ  (кбит/с): 933)", "FocusHours"));
}

// The replacement is written to the window before the report is built, and the report uses it: 700
// - 80 = 620 MB, and 620 * 8192 / 5400 = 940.5 is cut to 940. The wildcards stand for the six
// report lines.
TEST_F(CalculateBitrateTest, MissingAudioFileIsReplacedByEightyMegabytesAfterAWarning) {
  SetInputs(kSize, "700", "1", "30", "0", kNoFile);
  ASSERT_EQ(Run(), "");
  EXPECT_THAT(window.calls, ElementsAre("SetReportText()", "ShowWarning", "SetAudioSizeText(80)",
                                        "SetReportTone(normal)", "SetReportText()", _, _, _, _, _,
                                        _, "FocusHours"));
  EXPECT_THAT(window.warnings, ElementsAre(std::string(kNoFileWarning)));
  EXPECT_EQ(window.report_lines, Report("5400", "700", "80", "620", "940"));
}

// Only the empty optional stands for a missing file. A text that says so in words is converted
// like other input and fails, without a warning or a replacement.
TEST_F(CalculateBitrateTest, NoFileIsAStateNotAText) {
  for (const std::string text : {"нет файла", "Нет файла"}) {
    SCOPED_TRACE(text);
    window = RecordingWindow();
    SetInputs(kSize, "700", "1", "30", "0", text.c_str());
    EXPECT_EQ(Run(), "'" + text + "' is not a valid floating point value.");
    EXPECT_THAT(window.warnings, IsEmpty());
  }
}

// Each warning has a kind and each conversion error names its input field, so a caller need not
// compare message texts. With both corrections due, the missing file is reported before the zero
// length.
TEST_F(CalculateBitrateTest, WarningsAndConversionErrorsSayWhatTheyAre) {
  SetInputs(kSize, "700", "0", "0", "0", kNoFile);
  ASSERT_EQ(Run(), "");
  EXPECT_THAT(window.warning_kinds, ElementsAre(TWarningKind::kNoFile, TWarningKind::kZeroLength));
  window = RecordingWindow();
  SetInputs(kSize, "1", "1", "30", "0", "2");
  ASSERT_EQ(Run(), "");
  EXPECT_THAT(window.warning_kinds, ElementsAre(TWarningKind::kOversize));

  const struct {
    TAudioMode mode;
    const char *target, *audio;
    CalcInput input;
  } cases[] = {
      {kRate, "x", "128", CalcInput::kTargetSize},
      {kRate, "700", "x", CalcInput::kAudioBitrate},
      {kSize, "700", "x", CalcInput::kAudioSize},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target << " MB, audio " << c.audio);
    window = RecordingWindow();
    SetInputs(c.mode, c.target, "1", "30", "0", c.audio);
    try {
      CalculateBitrate(window);
      // Unlike FAIL, ADD_FAILURE does not return from the test, so the remaining rows still run.
      ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
      EXPECT_EQ(error.Kind(), ErrorKind::kConversion);
      EXPECT_EQ(error.Input(), c.input);
    }
  }
}

// The first pass puts 1:30:0 into the window and shows a report in the warning tone. The second
// pass resets the tone and replaces that report, so only the call log still shows it. The opening
// clear is not repeated.
TEST_F(CalculateBitrateTest, ZeroLengthIsCorrectedAndTheRunStartsOver) {
  SetInputs(kRate, "700", "0", "0", "0", "128");
  ASSERT_EQ(Run(), "");
  EXPECT_THAT(
      window.calls,
      ElementsAre("SetReportText()", "ShowWarning", "SetDuration(1,30,0)", "SetReportTone(warning)",
                  "SetReportText(" + std::string(kZeroLengthReport) + ")", "SetReportTone(normal)",
                  "SetReportText()", _, _, _, _, _, _, "FocusHours"));
  EXPECT_EQ(window.report_lines, Report("5400", "700", "84,375", "615,625", "933"));
  EXPECT_EQ(window.report_tone, TReportTone::kNormal);
  EXPECT_EQ(window.inputs.hours_text + ":" + window.inputs.minutes_text + ":" +
                window.inputs.seconds_text,
            "1:30:0");
}

// None of the three duration texts is a whole number, so each counts as 0 and the length is zero.
// The audio size is already 80 when the run starts over, which is why the file warning does not
// come again.
TEST_F(CalculateBitrateTest, ZeroLengthWithMissingFileWarnsAboutTheFileOnce) {
  SetInputs(kSize, "700", "abc", "1,5", "", kNoFile);
  ASSERT_EQ(Run(), "");
  EXPECT_THAT(window.warnings,
              ElementsAre(std::string(kNoFileWarning), std::string(kZeroLengthWarning)));
  EXPECT_EQ(window.report_lines, Report("5400", "700", "80", "620", "940"));
}

// The hours drop out as a whole instead of being cut to 1: only the 30 minutes remain, 1800
// seconds.
TEST_F(CalculateBitrateTest, FieldThatIsNoWholeNumberCountsAsZero) {
  SetInputs(kRate, "700", "1,5", "30", "0", "128");
  ASSERT_EQ(Run(), "");
  EXPECT_EQ(window.report_lines.front(), std::string(kLengthLabel) + "1800");
}

// The second report line shows the number that was read, not the text that was typed. Audio takes
// 84.375 MB in these rows, so targets of 12, 0.5 and 0 bring the oversize warning.
TEST_F(CalculateBitrateTest, TargetTexts) {
  const struct {
    const char* target;
    const char* line2;
    bool oversize;
  } cases[] = {
      {"12,", "12", true},      {",5", "0,5", true},    {",", "0", true},
      {"  700 ", "700", false}, {"1e3", "1000", false}, {"+700", "700", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.target << "'");
    window = RecordingWindow();
    SetInputs(kRate, c.target, "1", "30", "0", "128");
    ASSERT_EQ(Run(), "");
    EXPECT_EQ(window.report_lines[1], std::string(kTotalSizeLabel) + c.line2);
    EXPECT_EQ(window.warnings.size(), c.oversize ? 1u : 0u);
  }
}

// Conversion comes before the zero-length check. With hours "0" the length is zero as well, yet
// the run ends with the error alone and leaves the duration as it was.
TEST_F(CalculateBitrateTest, ConversionErrorsEndTheRunBeforeAnyCorrection) {
  const struct {
    TAudioMode mode;
    const char *target, *audio, *error;
  } cases[] = {
      {kRate, "abc", "128", "'abc' is not a valid floating point value."},
      {kRate, "", "128", "'' is not a valid floating point value."},
      {kRate, "1.5", "128", "'1.5' is not a valid floating point value."},
      {kRate, "1 000", "128", "'1 000' is not a valid floating point value."},
      {kRate, "700", "12x", "'12x' is not a valid floating point value."},
      {kSize, "abc", "95,25", "'abc' is not a valid floating point value."},
      {kSize, "700", "", "'' is not a valid floating point value."},
  };
  for (const auto& c : cases) {
    for (const char* hours : {"1", "0"}) {
      SCOPED_TRACE(testing::Message()
                   << "'" << c.target << "' MB, audio '" << c.audio << "', " << hours << ":0:0");
      window = RecordingWindow();
      SetInputs(c.mode, c.target, hours, "0", "0", c.audio);
      EXPECT_EQ(Run(), c.error);
      EXPECT_THAT(window.report_lines, IsEmpty());
      EXPECT_THAT(window.warnings, IsEmpty()) << "a zero length brings the error alone";
      EXPECT_EQ(window.focus_moves, 0);
      EXPECT_EQ(window.inputs.hours_text, hours);
    }
  }
}

// The missing file is handled before the target is converted, and a later error does not undo it:
// 80 stays in the window.
TEST_F(CalculateBitrateTest, ConversionErrorAfterTheNoFileReplacementKeepsIt) {
  SetInputs(kSize, "abc", "1", "30", "0", kNoFile);
  EXPECT_EQ(Run(), "'abc' is not a valid floating point value.");
  EXPECT_EQ(window.inputs.audio_size_text, "80");
  EXPECT_THAT(window.warnings, ElementsAre(std::string(kNoFileWarning)));
}

// 1E20 * 8192 / 5400 is about 1.5E20, above the 64-bit limit of about 9.2E18. The bitrate is
// converted only after the first five lines are out, so they remain in the report.
TEST_F(CalculateBitrateTest, BitrateBeyondSixtyFourBitsStopsBeforeTheSixthLine) {
  SetInputs(kRate, "100000000000000000000", "1", "30", "0", "128");
  EXPECT_EQ(Run(), "Invalid floating point operation.");
  EXPECT_THAT(window.report_lines,
              ElementsAre(std::string(kLengthLabel) + "5400", std::string(kTotalSizeLabel) + "1E20",
                          std::string(kAudioSizeLabel) + "84,375",
                          std::string(kVideoSizeLabel) + "1E20", ""));
  EXPECT_THAT(window.warnings, IsEmpty());
  EXPECT_EQ(window.focus_moves, 0);
}

TEST_F(CalculateBitrateTest, QuantitiesBeyondTheDoubleRangeOverflow) {
  const struct {
    TAudioMode mode;
    const char *target, *audio, *error;
  } cases[] = {
      // DBL_MAX / 8192 is about 2.1945e304 MB.
      {kRate, "2,2e304", "128", "Floating point overflow."},
      {kRate, "1e400", "128", "Floating point overflow."},
      {kRate, "2,19e304", "128", "Invalid floating point operation."},
      {kRate, "700", "1e306", "Floating point overflow."},
      {kSize, "1e304", "-2e304", "Floating point overflow."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target << " MB, audio " << c.audio);
    window = RecordingWindow();
    SetInputs(c.mode, c.target, "1", "30", "0", c.audio);
    EXPECT_EQ(Run(), c.error);
    EXPECT_EQ(window.focus_moves, 0);
  }
}

// Without a mode there is no report, warning or error, but the old report is still cleared and the
// focus still moves.
TEST_F(CalculateBitrateTest, NeitherModeSelectedOnlyClearsAndFocuses) {
  window.inputs.audio_mode = TAudioMode::amNone;
  ASSERT_EQ(Run(), "");
  EXPECT_THAT(window.calls, ElementsAre("SetReportText()", "FocusHours"));
}

// The warning depends on target <= audio without a tolerance: equal sizes warn, and an excess of
// 0.0000000001 MB is enough to avoid it. The run goes on to its normal end after the warning.
TEST_F(CalculateBitrateTest, EqualSizesWarnAndAnyLargerTargetDoesNot) {
  SetInputs(kSize, "95,25", "1", "0", "0", "95,25");
  ASSERT_EQ(Run(), "");
  EXPECT_THAT(window.warnings, ElementsAre(std::string(kOversizeWarning)));
  EXPECT_EQ(window.calls.back(), "FocusHours");
  window = RecordingWindow();
  SetInputs(kSize, "95,2500000001", "1", "0", "0", "95,25");
  ASSERT_EQ(Run(), "");
  EXPECT_THAT(window.warnings, IsEmpty());
}

// Only a length of exactly zero is corrected. Here -3600 + 1800 = -1800 seconds goes into the
// report unchanged.
TEST_F(CalculateBitrateTest, NegativeLengthIsNoZeroLength) {
  SetInputs(kRate, "700", "-1", "30", "0", "128");
  ASSERT_EQ(Run(), "");
  EXPECT_EQ(window.report_lines.front(), std::string(kLengthLabel) + "-1800");
}

// 596523 * 3600 = 2147482800 still fits in 32 bits. One hour more gives 2147486400, which wraps by
// 4294967296 to -2147480896; 35791395 minutes wrap in the same way.
TEST(DurationSecondsTest, ProductsWrapAtThirtyTwoBits) {
  EXPECT_EQ(DurationSeconds(1, 30, 0), 5400.0);
  EXPECT_EQ(DurationSeconds(596523, 0, 0), 2147482800.0);
  EXPECT_EQ(DurationSeconds(596524, 0, 0), -2147480896.0);
  EXPECT_EQ(DurationSeconds(0, 35791395, 0), -2147483596.0);
  EXPECT_EQ(DurationSeconds(0, 0, 2147483647), 2147483647.0);
  // The three terms are added in double, so no wrap in the sum.
  EXPECT_EQ(DurationSeconds(596523, 35791394, 2147483647),
            2147482800.0 + 2147483640.0 + 2147483647.0);
}

}  // namespace
}  // namespace tovrate
