// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Reading an INI file: which line a key is found on, the string rule (quotes,
// the 2047-character cut), the integer and the boolean rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "settings/tini_file.h"
#include "settings_folder.h"

namespace tovrate {
namespace {

constexpr char kDefault[] = "<default>";

class IniReadTest : public SettingsFolderTest {
 protected:
  // Puts `bytes` into the file and reads `key` of `section` as a string.
  std::string ReadFrom(const std::string& bytes, const std::string& section,
                       const std::string& key) {
    PutFile("t.ini", bytes);
    return TIniFile(Path("t.ini")).ReadString(section, key, kDefault);
  }
  // Reads "Form"/"Value" from a file holding just that key set to `value`.
  std::string ValueText(const std::string& value) {
    return ReadFrom("[Form]\nValue=" + value + "\n", "Form", "Value");
  }
};

TEST_F(IniReadTest, FindsTheKeyOnTheRightLine) {
  const struct {
    const char* bytes;
    const char* section;
    const char* key;
    std::string expected;
  } cases[] = {
      {"[Form]\nTop=5\n", "Form", "Top", "5"},
      {"[form]\ntOP=5\n", "FORM", "Top", "5"},                  // names ignore case
      {"[Form]\r\nTop=5\r\n", "Form", "Top", "5"},              // "\r\n" line ends
      {"\xEF\xBB\xBF[Form]\nTop=5", "Form", "Top", "5"},        // byte-order mark, no last line end
      {"  [ Form ]  \n\t Top \t=  5  \n", "Form", "Top", "5"},  // blanks around everything
      {"[Form]\nTop=a=b\n", "Form", "Top", "a=b"},              // the first "=" splits
      {"[Form]\nTop=\n", "Form", "Top", ""},                    // present but empty
      {"[Form]\nTop=Размер\n", "Form", "Top", "Размер"},
      {"[Form]\nTop=1\nTop=2\n", "Form", "Top", "1"},                // the first of two keys
      {"[Form]\nLeft=1\n[Form]\nTop=2\n", "Form", "Top", kDefault},  // the first section only
      {"[Form]\nTop=5\n[Next]\nTop=6\n", "Next", "Top", "6"},
      {"[Other]\nTop=5\n", "Form", "Top", kDefault},
      {"Top=5\n[Form]\n", "Form", "Top", kDefault},   // before any section
      {"[Form]\n;Top=5\n", "Form", "Top", kDefault},  // a comment
      {"[Form]\nTop\n", "Form", "Top", kDefault},     // no "="
      {"[Form\nTop=5\n", "Form", "Top", kDefault},    // no header
      {"[Form]\nTopX=5\n", "Form", "Top", kDefault},
      {"", "Form", "Top", kDefault},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << testing::PrintToString(std::string(c.bytes)) << ", "
                                    << c.section << "/" << c.key);
    EXPECT_EQ(ReadFrom(c.bytes, c.section, c.key), c.expected);
  }
}

TEST_F(IniReadTest, MissingOrUnreadableFileGivesTheDefault) {
  EXPECT_EQ(TIniFile(Path("none.ini")).ReadString("Form", "Top", kDefault), kDefault);
  EXPECT_EQ(TIniFile(Path("no-folder/none.ini")).ReadInteger("Form", "Top", 7), 7);
  // A folder where the file should be cannot be read as one.
  std::filesystem::create_directory(Path("folder.ini"));
  EXPECT_EQ(TIniFile(Path("folder.ini")).ReadString("Form", "Top", kDefault), kDefault);
}

TEST_F(IniReadTest, RemovesOneMatchingPairOfQuotationMarks) {
  const struct {
    const char* stored;
    const char* read;
  } cases[] = {
      {"\"a b\"", "a b"}, {"'a b'", "a b"}, {"\" a \"", " a "},  // inner blanks stay
      {"\"\"", ""},       {"''", ""},       {"'\"a\"'", "\"a\""},
      {"\"a'", "\"a'"},   {"\"", "\""},     {"'", "'"},
      {"a\"", "a\""},     {"\"a", "\"a"},   {"\"a\"b", "\"a\"b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(ValueText(c.stored), c.read);
  }
}

TEST_F(IniReadTest, CutsStringsTo2047Characters) {
  const std::string a2047(2047, 'a');
  std::string zhe2047;
  for (int i = 0; i < 2047; ++i) {
    zhe2047 += "ж";
  }
  const struct {
    std::string stored;
    std::string read;
  } cases[] = {
      {a2047, a2047},
      {a2047 + "b", a2047},
      {"'" + a2047 + "b'", a2047},  // the quotes go first
      {zhe2047 + "ж", zhe2047},     // characters, not bytes
      {std::string(2046, 'a') + "€€", std::string(2046, 'a') + "€"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stored.size() << " bytes");
    EXPECT_EQ(ValueText(c.stored), c.read);
  }
}

TEST_F(IniReadTest, ReadsIntegersByTheIntegerRule) {
  constexpr std::int32_t kDefaultValue = 1;
  const struct {
    const char* stored;
    std::int32_t read;
  } cases[] = {
      {"10", 10},
      {"0x0A", 10},
      {"$a", 10},
      {"x0A", 10},
      {"012", 12},  // not octal
      {"-7", -7},
      {"+7", 7},
      {"  7  ", 7},  // the blanks around a value are not part of it
      {"\"7\"", 7},
      {"\" 7\"", 7},              // a blank before the number is allowed ...
      {"\"7 \"", kDefaultValue},  // ... one after it is not
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"2147483647", std::numeric_limits<std::int32_t>::max()},
      {"$FFFFFFFF", -1},
      {"2147483648", kDefaultValue},
      {"$100000000", kDefaultValue},
      {"1.5", kDefaultValue},
      {"1,5", kDefaultValue},
      {"12abc", kDefaultValue},
      {"0x", kDefaultValue},
      {"", kDefaultValue},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.stored << "'");
    PutFile("t.ini", std::string("[Form]\nHour=") + c.stored + "\n");
    EXPECT_EQ(TIniFile(Path("t.ini")).ReadInteger("Form", "Hour", kDefaultValue), c.read);
  }
  EXPECT_EQ(TIniFile(Path("t.ini")).ReadInteger("Form", "Minute", 30), 30);  // absent
}

TEST_F(IniReadTest, ReadsBooleansAsIntegersNotZero) {
  const struct {
    const char* stored;
    bool read_with_true_default;
    bool read_with_false_default;
  } cases[] = {
      {"1", true, true},   {"2", true, true},    {"-1", true, true}, {"$0", false, false},
      {"0", false, false}, {"abc", true, false}, {"", true, false},  {"true", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.stored << "'");
    PutFile("t.ini", std::string("[Form]\nRemember=") + c.stored + "\n");
    const TIniFile ini(Path("t.ini"));
    EXPECT_EQ(ini.ReadBool("Form", "Remember", true), c.read_with_true_default);
    EXPECT_EQ(ini.ReadBool("Form", "Remember", false), c.read_with_false_default);
  }
}

TEST_F(IniReadTest, EveryReadSeesTheFileAsItIsNow) {
  const TIniFile ini(Path("t.ini"));
  EXPECT_FALSE(FileBytes("t.ini"));  // the object alone makes no file
  EXPECT_EQ(ini.ReadInteger("Form", "Top", 1), 1);
  PutFile("t.ini", "[Form]\nTop=5\n");
  EXPECT_EQ(ini.ReadInteger("Form", "Top", 1), 5);
  PutFile("t.ini", "[Form]\nTop=6\n");
  EXPECT_EQ(ini.ReadInteger("Form", "Top", 1), 6);
}

}  // namespace
}  // namespace tovrate
