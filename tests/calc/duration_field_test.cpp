// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "calc/duration_field.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/digits_and_comma_filter.h"

namespace tovrate {
namespace {

// A field that behaves like the window's spin edit: a write of a different
// text is recorded and raises the change event at once, nested inside the
// write; a write of the same text raises nothing. By default the change
// event runs the change rule; a test may put another handler in its place.
class FakeField : public TDurationFieldWindow {
 public:
  FakeField(std::string text, std::int32_t upper_bound)
      : text_(std::move(text)),
        on_change_([this, upper_bound] { RunDurationChangeRule(*this, upper_bound); }) {}

  std::string Text() const override { return text_; }
  void SetText(const std::string& text) override {
    if (text == text_) {
      return;
    }
    text_ = text;
    writes.push_back(text);
    on_change_();
  }

  void SetChangeHandler(std::function<void()> handler) { on_change_ = std::move(handler); }
  // Changes the text without raising the change event.
  void Replace(std::string text) { text_ = std::move(text); }

  std::vector<std::string> writes;

 private:
  std::string text_;
  std::function<void()> on_change_;
};

using Writes = std::vector<std::string>;

TEST(DurationValueTest, ReadsTheIntegerRuleWithZeroForAnythingElse) {
  EXPECT_EQ(DurationValue("007"), 7);
  EXPECT_EQ(DurationValue(" 12"), 12);
  EXPECT_EQ(DurationValue("$a"), 10);
  EXPECT_EQ(DurationValue("-5"), -5);
  EXPECT_EQ(DurationValue("1,5"), 0);
  EXPECT_EQ(DurationValue("1,"), 0);
  EXPECT_EQ(DurationValue("abc"), 0);
  EXPECT_EQ(DurationValue(""), 0);
  EXPECT_EQ(DurationValue("2147483648"), 0);
  EXPECT_EQ(DurationValueText(-5), "-5");
  EXPECT_EQ(DurationValueText(123), "123");
}

TEST(DurationChangeRuleTest, WritesAndFinalText) {
  const struct {
    std::int32_t upper_bound;
    const char* text;
    Writes writes;
    const char* final_text;
  } cases[] = {
      {kHoursUpperBound, "123", {"0"}, "0"},
      {kMinutesUpperBound, "60", {"0"}, "0"},
      {kMinutesUpperBound, "-5", {"59"}, "59"},
      {kHoursUpperBound, "-5", {"99"}, "99"},
      {kSecondsUpperBound, "", {"0"}, "0"},
      {kHoursUpperBound, "1,5", {}, "1,5"},
      {kHoursUpperBound, "1,", {}, "1,"},
      {kHoursUpperBound, "007", {}, "007"},
      {kHoursUpperBound, "99", {}, "99"},
      {kMinutesUpperBound, "0", {}, "0"},
      {kHoursUpperBound, "abc", {}, "abc"},
      {kHoursUpperBound, " 150", {"0"}, "0"},
      {kHoursUpperBound, "$FF", {"0"}, "0"},
      {kHoursUpperBound, "$FFFFFFFF", {"99"}, "99"},
      {kMinutesUpperBound, "-2147483648", {"59"}, "59"},
      {kHoursUpperBound, "99999999999", {}, "99999999999"},  // out of range: value 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.text << "' up to " << c.upper_bound);
    FakeField field(c.text, c.upper_bound);
    RunDurationChangeRule(field, c.upper_bound);
    EXPECT_EQ(field.writes, c.writes);
    EXPECT_EQ(field.Text(), c.final_text);
  }
}

TEST(DurationChangeRuleTest, EachStepReadsTheTextTheNestedEventsLeft) {
  // The change event raised by the refill leaves "-3" behind; the outer rule
  // must see it and wrap it, not go on with the "0" it wrote.
  FakeField field("", kMinutesUpperBound);
  field.SetChangeHandler([&] {
    if (field.Text() == "0") {
      field.Replace("-3");
    }
  });
  RunDurationChangeRule(field, kMinutesUpperBound);
  EXPECT_EQ(field.writes, (Writes{"0", "59"}));
  EXPECT_EQ(field.Text(), "59");
}

TEST(DurationClickRuleTest, WrapsButDoesNotRefill) {
  const struct {
    const char* text;
    Writes writes;
  } cases[] = {
      {"", {}}, {"-1", {"59"}}, {"75", {"0"}}, {"1,5", {}}, {"30", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.text << "'");
    FakeField field(c.text, kMinutesUpperBound);
    RunDurationClickRule(field, kMinutesUpperBound);
    EXPECT_EQ(field.writes, c.writes);
  }
}

TEST(DurationSetValueTest, WritesPlainDecimalAndTheChangeRuleWraps) {
  FakeField hours("1", kHoursUpperBound);
  SetDurationValue(hours, 150);
  EXPECT_EQ(hours.writes, (Writes{"150", "0"}));

  FakeField minutes("30", kMinutesUpperBound);
  SetDurationValue(minutes, -1);
  EXPECT_EQ(minutes.writes, (Writes{"-1", "59"}));

  FakeField seconds("0", kSecondsUpperBound);
  SetDurationValue(seconds, 0);  // the same text: no write, no event
  EXPECT_TRUE(seconds.writes.empty());
}

TEST(DigitsAndSingleCommaFilterTest, DigitsBackspaceAndOneComma) {
  const struct {
    char32_t ch;
    std::string_view text;
    bool passes;
  } cases[] = {
      {U'0', "12", true}, {U'9', "", true},
      {8, "12", true},  // backspace
      {U',', "12", true}, {U',', "1,2", false},
      {U',', ",", false},  // also when a selection holds the comma
      {U'.', "1", false},  // the literal comma only, whatever the separator
      {U'+', "1", false}, {U'-', "1", false},
      {13, "1", false},  // Enter
      {27, "1", false},  // Escape
      {3, "1", false},   // Ctrl+C
      {22, "1", false},  // Ctrl+V
      {0, "1", false},    {U'a', "1", false},
      {U' ', "1", false}, {U'٥', "1", false},  // a digit of another script
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<std::uint32_t>(c.ch)
                                    << " into '" << c.text << "'");
    EXPECT_EQ(DigitsAndSingleCommaFilter(c.ch, c.text), c.passes);
  }
}

}  // namespace
}  // namespace tovrate
