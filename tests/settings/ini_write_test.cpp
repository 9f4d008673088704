// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Writing an INI file: what changes in the file and what stays, the file's
// permission bits, and the write failure with its message.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fault_file_system.h"
#include "settings/ini_errors.h"
#include "settings/ini_text.h"
#include "settings/tini_file.h"
#include "settings_folder.h"
#include "utf16_bytes.h"

namespace tovrate {
namespace {

class IniWriteTest : public SettingsFolderTest {
 protected:
  // The message of the EIniFileException that `write` throws; no value when
  // it throws none.
  template <typename Write>
  static std::optional<std::string> WriteError(Write write) {
    try {
      write();
    } catch (const EIniFileException& error) {
      return error.Message();
    }
    return std::nullopt;
  }
};

TEST_F(IniWriteTest, ChangesOnlyTheKeyAndKeepsEverythingElse) {
  const struct {
    std::optional<std::string> before;  // no value: no file
    std::string after;                  // after setting Form/Top to 5
  } cases[] = {
      {std::nullopt, "[Form]\nTop=5\n"},
      {"", "[Form]\nTop=5\n"},
      {"[Form]\nTop=1\n", "[Form]\nTop=5\n"},
      // The file's spelling of the names stays; the blanks around "=" go.
      {"[FORM]\n  tOP = 1\n", "[FORM]\ntOP=5\n"},
      // Comments, other sections, "\r\n" and odd lines are kept byte for byte.
      {"; about\r\n[Other]\r\n x = 1 \r\nodd "
       "line\r\n\r\n[Form]\r\nLeft=3\r\nTop=1\r\n\r\n[Tail]\ny=2",
       "; about\r\n[Other]\r\n x = 1 \r\nodd "
       "line\r\n\r\n[Form]\r\nLeft=3\r\nTop=5\r\n\r\n[Tail]\ny=2"},
      // A new key follows the section's last key, ahead of what leads on.
      {"[Form]\nLeft=3\n\n; next\n[Tail]\ny=2\n", "[Form]\nLeft=3\nTop=5\n\n; next\n[Tail]\ny=2\n"},
      {"[Form]\n; only a comment\n[Tail]\n", "[Form]\nTop=5\n; only a comment\n[Tail]\n"},
      {"[Form]\nLeft=3", "[Form]\nLeft=3\nTop=5\n"},
      // A lone "\r" ends a line of its own.
      {"[Form]\nLeft=3\r", "[Form]\nLeft=3\rTop=5\n"},
      // A new line's lone "\r" would join the next line's "\n".
      {"; old\r[Form]\n\n[Tail]\n", "; old\r[Form]\nTop=5\r\n\n[Tail]\n"},
      {"[Form]", "[Form]\nTop=5\n"},
      // A missing section goes at the end.
      {"[Other]\nx=1\n", "[Other]\nx=1\n[Form]\nTop=5\n"},
      {"[Other]\nx=1", "[Other]\nx=1\n[Form]\nTop=5\n"},
      {"\xEF\xBB\xBF[Form]\nTop=1\n", "\xEF\xBB\xBF[Form]\nTop=5\n"},
      // Of two keys or sections the first one changes.
      {"[Form]\nTop=1\nTop=2\n", "[Form]\nTop=5\nTop=2\n"},
      {"[Form]\nLeft=1\n[Form]\nTop=2\n", "[Form]\nLeft=1\nTop=5\n[Form]\nTop=2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before ? testing::PrintToString(*c.before) : "no file");
    std::filesystem::remove(Path("t.ini"));
    if (c.before) {
      PutFile("t.ini", *c.before);
    }
    TIniFile(Path("t.ini")).WriteString("Form", "Top", "5");
    EXPECT_EQ(FileBytes("t.ini"), c.after);
  }
}

// A file the program did not write: one changed key is written in the
// file's own encoding, with its line ends, and every other byte stays, a
// byte that is no UTF-8 and a NUL among them.
TEST_F(IniWriteTest, OneChangedKeyKeepsEveryOtherByteInTheFilesEncoding) {
  using namespace std::string_view_literals;
  constexpr auto kLittle = ByteOrder::kLittleEndian;
  constexpr auto kBig = ByteOrder::kBigEndian;
  const struct {
    const char* name;
    std::string before;
    std::string after;  // after setting Form/FilmSize to "Фильм"
  } cases[] = {
      {"UTF-8, LF, a stray byte in another value",
       "[Form]\nFilmSize=700\nNote=a\xFF"
       "b\n",
       "[Form]\nFilmSize=Фильм\nNote=a\xFF"
       "b\n"},
      {"UTF-8, CRLF, a NUL in another value and a stray byte in another section",
       std::string("[Other]\r\nx=\xFF\r\n[Form]\r\nNote=a\0b\r\nFilmSize=700\r\n"sv),
       std::string("[Other]\r\nx=\xFF\r\n[Form]\r\nNote=a\0b\r\nFilmSize=Фильм\r\n"sv)},
      {"UTF-8 with a mark, a key added", "\xEF\xBB\xBF[Form]\r\nNote=\xFF\xFE\r\n\r\n[Tail]\r\n",
       "\xEF\xBB\xBF[Form]\r\nNote=\xFF\xFE\r\nFilmSize=Фильм\r\n\r\n[Tail]\r\n"},
      {"UTF-8 starting with a stray byte", "\xFF\n[Form]\nFilmSize=1\n",
       "\xFF\n[Form]\nFilmSize=Фильм\n"},
      {"UTF-16 little-endian with a mark, CRLF, a lone surrogate and a NUL in another value",
       Utf16Bytes(u"[Form]\r\nNote=\xD800x\0y\r\nFilmSize=700\r\n"sv, kLittle),
       Utf16Bytes(u"[Form]\r\nNote=\xD800x\0y\r\nFilmSize=Фильм\r\n"sv, kLittle)},
      {"UTF-16 little-endian without a mark, LF, ÿ and U+FFFF in another value",
       Utf16Bytes(u"[Form]\nNote=\u00FF\uFFFF\nFilmSize=700\n", kLittle, false),
       Utf16Bytes(u"[Form]\nNote=\u00FF\uFFFF\nFilmSize=Фильм\n", kLittle, false)},
      {"UTF-16 little-endian without a mark, a section added",
       Utf16Bytes(u"[Other]\r\nx=1\r\n", kLittle, false),
       Utf16Bytes(u"[Other]\r\nx=1\r\n[Form]\r\nFilmSize=Фильм\r\n", kLittle, false)},
      {"UTF-16 little-endian without a mark, an odd last byte",
       Utf16Bytes(u"[Form]\nFilmSize=700\nx=1\n", kLittle, false) + "\x7F",
       Utf16Bytes(u"[Form]\nFilmSize=Фильм\nx=1\n", kLittle, false) + "\x7F"},
      {"UTF-16 big-endian with a mark, LF, a NUL in another value",
       Utf16Bytes(u"[Form]\nNote=\0\nFilmSize=700\n"sv, kBig),
       Utf16Bytes(u"[Form]\nNote=\0\nFilmSize=Фильм\n"sv, kBig)},
      {"UTF-16 big-endian without a mark, CRLF, a key added",
       Utf16Bytes(u"[Form]\r\nNote=\xDC00\r\n[Tail]\r\n", kBig, false),
       Utf16Bytes(u"[Form]\r\nNote=\xDC00\r\nFilmSize=Фильм\r\n[Tail]\r\n", kBig, false)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutFile("t.ini", c.before);
    TIniFile ini(Path("t.ini"));
    ini.WriteString("Form", "FilmSize", "Фильм");
    EXPECT_EQ(FileBytes("t.ini"), c.after);
    EXPECT_EQ(ini.ReadString("Form", "FilmSize", ""), "Фильм");
  }
}

// The store applies all its keys in one pass; that must give what setting
// them one after another gives, on any kind of file.
TEST(IniChangesTest, OnePassGivesWhatOneChangeAfterAnotherGives) {
  const std::vector<IniChange> changes = {
      {"Form", "Top", "5"}, {"Form", "Left", "6"}, {"FORM", "top", "7"},
      {"Other", "x", "8"},  {"New", "a", "1"},     {"form", "Remember", "1"},
      {"new", "B", "2"},    {"Second", "k", ""},   {"New", "A", "3"},
  };
  const char* const files[] = {
      "",
      "[Form]",
      "[Form]\r\nTop=1\r\n",
      "x",
      "[Other]\nx=1",
      "\xEF\xBB\xBF",
      "\xEF\xBB\xBF[Form]\nTop=1\n",
      "[form]\nTop=1\n[Form]\nLeft=2\n",
      "[Form]\nLeft=3\r",
      "; c\n[Tail]\n[Form]\n; only a comment\n\n[Other]\n",
      "[Other]\r\n x = 1 \r\n[Form]\r\n  tOP = 1\r\nTop=2\r\nodd line",
      "\n\n[Form]\nLeft=1\nLeft=2\n\n; next\n[Tail]\ny=2",
      "; old\r[Form] tail\n\n\n[Other]\n",
  };
  for (const char* file : files) {
    SCOPED_TRACE(testing::PrintToString(std::string(file)));
    std::string one_after_another = file;
    for (const IniChange& change : changes) {
      one_after_another = ApplyIniChanges(one_after_another, {change});
    }
    EXPECT_EQ(ApplyIniChanges(file, changes), one_after_another);
  }
}

// A value with a line end would put lines of its own into the file: a paste
// of "800", "[Other]", "Keep=injected" must not make a section.
TEST_F(IniWriteTest, RefusesAValueWithALineEndAndLeavesTheFile) {
  const std::string before = "[Form]\nTop=1\n";
  for (const char* value :
       {"800\n[Other]\nKeep=injected", "1400\n", "1400\r", "1400\r\n", "\r\n700", "7\r00", "\n"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(value)));
    PutFile("t.ini", before);
    TIniFile ini(Path("t.ini"));
    EXPECT_EQ(WriteError([&] { ini.WriteString("Form", "FilmSize", value); }),
              "Unable to write to " + Path("t.ini"));
    TIniChanges changes;
    changes.WriteInteger("Form", "Top", 2);
    changes.WriteString("Form", "FilmSize", value);
    EXPECT_EQ(WriteError([&] { ini.Write(changes); }), "Unable to write to " + Path("t.ini"));
    EXPECT_EQ(FileBytes("t.ini"), before);
  }
}

TEST_F(IniWriteTest, WritesIntegersBooleansAndStringsAsTheyAre) {
  TIniFile ini(Path("t.ini"));
  ini.WriteInteger("Form", "Top", -5);
  ini.WriteInteger("Form", "Left", std::numeric_limits<std::int32_t>::min());
  ini.WriteBool("Form", "On", true);
  ini.WriteBool("Form", "Off", false);
  ini.WriteString("Form", "FilmSize", "'1,5 Гб'");
  ini.WriteString("Form", "Empty", "");
  EXPECT_EQ(FileBytes("t.ini"),
            "[Form]\nTop=-5\nLeft=-2147483648\nOn=1\nOff=0\nFilmSize='1,5 Гб'\nEmpty=\n");
  // What is written reads back, quotes removed as for any value.
  EXPECT_EQ(ini.ReadInteger("Form", "Left", 0), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(ini.ReadString("Form", "FilmSize", ""), "1,5 Гб");
  EXPECT_EQ(ini.ReadString("Form", "Empty", "x"), "");
}

TEST_F(IniWriteTest, KeepsThePermissionBitsAndLeavesNoOtherFile) {
  for (const unsigned mode : {0666u, 0600u, 0640u}) {
    SCOPED_TRACE(testing::Message() << "mode " << std::oct << mode);
    PutFile("t.ini", "[Form]\nTop=1\n");
    SetPermissionBits("t.ini", mode);
    TIniFile(Path("t.ini")).WriteInteger("Form", "Top", 2);
    EXPECT_EQ(PermissionBits("t.ini"), mode);
    EXPECT_EQ(FileBytes("t.ini"), "[Form]\nTop=2\n");
    EXPECT_EQ(EntryNames(), std::vector<std::string>{"t.ini"});
  }
}

// Where a new file could not take the old one's owner, the old file itself is
// written, so that it stays its owner's.
TEST_F(IniWriteTest, AFileThatCannotBeGivenAwayIsWrittenInPlace) {
  PutFile("t.ini", "[Form]\nTop=1\n");
  if (::geteuid() != 0 || ::chown(Path("t.ini").c_str(), 65534, 65534) != 0) {
    GTEST_SKIP() << "only root can make a file of another user's here";
  }
  struct stat before {};
  ASSERT_EQ(::stat(Path("t.ini").c_str(), &before), 0);
  FaultFileSystem file_system;
  file_system.refuse_owner_change = true;
  TIniFile(Path("t.ini"), file_system).WriteInteger("Form", "Top", 2);
  EXPECT_EQ(FileBytes("t.ini"), "[Form]\nTop=2\n");
  struct stat after {};
  ASSERT_EQ(::stat(Path("t.ini").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_uid, 65534u);
  EXPECT_EQ(EntryNames(), std::vector<std::string>{"t.ini"});
}

TEST_F(IniWriteTest, FailureNamesTheFullPath) {
  const std::string path = Path("no-folder/t.ini");
  EXPECT_EQ(WriteError([&] { TIniFile(path).WriteString("Form", "Top", "1"); }),
            "Unable to write to " + path);
  // A folder in the file's place can be neither read nor replaced.
  std::filesystem::create_directory(Path("folder.ini"));
  EXPECT_EQ(WriteError([&] { TIniFile(Path("folder.ini")).WriteBool("Form", "Remember", true); }),
            "Unable to write to " + Path("folder.ini"));
}

constexpr char kCannotLock[] =
    "neither permission bits nor the immutable attribute stop writes here";

// Each case runs twice: with the folder or file locked for real, and with
// the refusal simulated, which is what root gets where the immutable
// attribute is not allowed.
class ReadOnlyTest : public IniWriteTest, public ::testing::WithParamInterface<bool> {
 protected:
  bool ForReal() const { return GetParam(); }
  // Makes the folder take no new file; false when that cannot be done here.
  [[nodiscard]] bool LockFolder() {
    simulated_.refuse_new_files = !ForReal();
    return !ForReal() || LockForReal("");
  }
  // Makes the file `name` refuse writes; false when that cannot be done here.
  [[nodiscard]] bool LockFile(const std::string& name) {
    if (!ForReal()) {
      simulated_.writable_opens = 0;
    }
    return !ForReal() || LockForReal(name);
  }
  TIniFile Ini(const std::string& name) {
    return ForReal() ? TIniFile(Path(name)) : TIniFile(Path(name), simulated_);
  }

 private:
  FaultFileSystem simulated_;
};

TEST_P(ReadOnlyTest, ReadOnlyFolderWithoutTheFileFailsTheWrite) {
  if (!LockFolder()) {
    GTEST_SKIP() << kCannotLock;
  }
  EXPECT_EQ(WriteError([&] { Ini("t.ini").WriteInteger("Form", "Top", 1); }),
            "Unable to write to " + Path("t.ini"));
  EXPECT_FALSE(FileBytes("t.ini"));
}

TEST_P(ReadOnlyTest, ReadOnlyFolderWithAWritableFileIsWrittenInPlace) {
  PutFile("t.ini", "[Form]\nTop=1234\nLeft=1\n");
  SetPermissionBits("t.ini", 0604);
  if (!LockFolder()) {
    GTEST_SKIP() << kCannotLock;
  }
  Ini("t.ini").WriteInteger("Form", "Top", 5);
  EXPECT_EQ(FileBytes("t.ini"), "[Form]\nTop=5\nLeft=1\n");  // cut to the new length
  EXPECT_EQ(PermissionBits("t.ini"), 0604u);
  EXPECT_EQ(EntryNames(), std::vector<std::string>{"t.ini"});
}

TEST_P(ReadOnlyTest, ReadOnlyFileIsNotReplacedEvenWhereTheFolderAllowsIt) {
  PutFile("t.ini", "[Form]\nTop=1\n");
  if (!LockFile("t.ini")) {
    GTEST_SKIP() << kCannotLock;
  }
  EXPECT_EQ(WriteError([&] { Ini("t.ini").WriteString("Form", "Top", "2"); }),
            "Unable to write to " + Path("t.ini"));
  EXPECT_EQ(FileBytes("t.ini"), "[Form]\nTop=1\n");
  EXPECT_EQ(EntryNames(), std::vector<std::string>{"t.ini"});
}

INSTANTIATE_TEST_SUITE_P(RealAndSimulated, ReadOnlyTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Real" : "Simulated"; });

}  // namespace
}  // namespace tovrate
