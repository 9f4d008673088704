// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "calc/target_size.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace tovrate {
namespace {

// Checks the target-size box on two levels: the functions that map a list position or a text to a
// disc label and that accept or refuse a key, then the three handlers that use a window. The
// handlers run against a fake window that logs each write in order, so a missing or extra write
// fails the test as well as a wrong one. All three refill an empty box with "0", but they differ
// in whether the label is set in the same call and whether it comes from the position or the text.
TEST(DiscLabelTest, ByPosition) {
  const struct {
    int index;
    std::string_view label;
  } cases[] = {
      {0, "1xCD 650 Мб"}, {1, "1xCD 700 Мб"},  {2, "1xCD 800 Мб"},       {3, "1xCD 870 Мб"},
      {4, "2xCD 650 Мб"}, {5, "2xCD 700 Мб"},  {6, "2xCD 800 Мб"},       {-1, "Произвольно"},
      {7, "Произвольно"}, {-2, "Произвольно"}, {1000000, "Произвольно"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "position " << c.index);
    EXPECT_EQ(DiscLabelByPosition(c.index), c.label);
  }
}

// The match is on the text, not on its numeric value: "0700", "700,0" and "700 " all equal 700 as
// numbers, yet they get the custom label.
TEST(DiscLabelTest, ByExactText) {
  const struct {
    std::string_view text;
    std::string_view label;
  } cases[] = {
      {"650", "1xCD 650 Мб"},  {"700", "1xCD 700 Мб"},  {"800", "1xCD 800 Мб"},
      {"870", "1xCD 870 Мб"},  {"1300", "2xCD 650 Мб"}, {"1400", "2xCD 700 Мб"},
      {"1600", "2xCD 800 Мб"}, {"0700", "Произвольно"}, {"700,0", "Произвольно"},
      {" 700", "Произвольно"}, {"700 ", "Произвольно"}, {"70", "Произвольно"},
      {"", "Произвольно"},     {"0", "Произвольно"},    {"+700", "Произвольно"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.text << "'");
    EXPECT_EQ(DiscLabelByText(c.text), c.label);
  }
}

TEST(TargetSizeFilterTest, DigitsBackspaceAndOneComma) {
  EXPECT_TRUE(TargetSizeAcceptsChar(U'7', "70"));
  EXPECT_TRUE(TargetSizeAcceptsChar(8, "70"));
  EXPECT_TRUE(TargetSizeAcceptsChar(U',', "70"));
  // The same comma that "70" accepts is refused here, because the text already holds one.
  EXPECT_FALSE(TargetSizeAcceptsChar(U',', "70,5"));
  for (const char32_t ch : {U'-', U'+', U'.', U' ', U'a', char32_t{13}, char32_t{27}, char32_t{3},
                            char32_t{22}, char32_t{24}, char32_t{26}}) {
    SCOPED_TRACE(testing::Message() << "character " << static_cast<unsigned>(ch));
    EXPECT_FALSE(TargetSizeAcceptsChar(ch, "70"));
  }
}

// The box and its label, recording what the handlers do to them.
class FakeBox : public TTargetSizeWindow {
 public:
  FakeBox(std::string text, int item_index) : text(std::move(text)), item_index(item_index) {}

  std::string Text() const override { return text; }
  void SetText(const std::string& new_text) override {
    // The stored text changes too, so a handler that reads Text() after its refill sees "0", and
    // so does the next handler call.
    text = new_text;
    log.push_back("text " + new_text);
  }
  int ItemIndex() const override { return item_index; }
  void SetDiscLabel(std::string_view label) override {
    log.push_back("label " + std::string(label));
  }

  std::string text;
  int item_index;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST(TargetSizeHandlersTest, KeyPressFiltersRefillsAndLabelsByTheTextBeforeTheKey) {
  // The handler runs before the key reaches the text: typing 0 after "87" is about to make 870,
  // but the label is still the one for "87".
  FakeBox typing("87", -1);
  EXPECT_TRUE(TargetSizeKeyPressed(typing, U'0'));
  EXPECT_EQ(typing.log, (Log{"label Произвольно"}));

  FakeBox refused("870", -1);  // a refused key still refreshes the label
  EXPECT_FALSE(TargetSizeKeyPressed(refused, U'x'));
  EXPECT_EQ(refused.log, (Log{"label 1xCD 870 Мб"}));

  FakeBox emptied("", -1);
  EXPECT_TRUE(TargetSizeKeyPressed(emptied, U'5'));
  EXPECT_EQ(emptied.log, (Log{"text 0", "label Произвольно"}));
}

TEST(TargetSizeHandlersTest, ChangeRefillsOrLabelsByPosition) {
  FakeBox chosen("1400", 5);
  TargetSizeChanged(chosen);
  EXPECT_EQ(chosen.log, (Log{"label 2xCD 700 Мб"}));

  // By text, "700" would give "1xCD 700 Мб"; the custom label shows that this handler goes by the
  // position, -1.
  FakeBox typed("700", -1);  // typed text selects no entry
  TargetSizeChanged(typed);
  EXPECT_EQ(typed.log, (Log{"label Произвольно"}));

  FakeBox emptied("", 1);  // the refill stops the handler
  TargetSizeChanged(emptied);
  EXPECT_EQ(emptied.log, (Log{"text 0"}));
}

TEST(TargetSizeHandlersTest, RefreshRefillsOrLabelsByText) {
  FakeBox box("", 1);  // a stored empty text
  // The first call only refills. The second finds "0" and labels it by text, since position 1
  // would have given "1xCD 700 Мб".
  TargetSizeRefreshed(box);
  TargetSizeRefreshed(box);
  EXPECT_EQ(box.log, (Log{"text 0", "label Произвольно"}));

  FakeBox typed("870", -1);
  TargetSizeRefreshed(typed);
  EXPECT_EQ(typed.log, (Log{"label 1xCD 870 Мб"}));
}

}  // namespace
}  // namespace tovrate
