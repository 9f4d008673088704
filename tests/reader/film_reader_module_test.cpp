// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The real film reader module called across its C boundary as any program
// may call it: calls it must refuse without writing where it may not, and
// messages that fit the caller's buffer.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "reader/film_reader_abi.h"
#include "tests/support/temp_folder.h"

namespace tovrate {
namespace {

class FilmReaderModuleTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // Kept loaded, as the program keeps it.
    void* module = dlopen(TOVRATE_FILM_READER_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    version_ = reinterpret_cast<tovrate_film_reader_version_function>(
        dlsym(module, TOVRATE_FILM_READER_VERSION_SYMBOL));
    read_ = reinterpret_cast<tovrate_read_film_function>(dlsym(module, TOVRATE_READ_FILM_SYMBOL));
    ASSERT_NE(version_, nullptr);
    ASSERT_NE(read_, nullptr);
  }

  tovrate_film_reader_version_function version_ = nullptr;
  tovrate_read_film_function read_ = nullptr;
};

TEST_F(FilmReaderModuleTest, TellsTheVersionOfItsHeader) {
  EXPECT_EQ(version_(), TOVRATE_FILM_READER_VERSION);
}

// Each bad call is refused with a message, and nothing of the caller's
// struct is touched: a struct of another size is not the module's to fill.
TEST_F(FilmReaderModuleTest, BadCallsAreRefusedUntouched) {
  const std::string film = MakeFile("film.avi", 100);
  struct Case {
    const char* what;
    std::uint32_t struct_size;
    bool facts;
    bool path;
    std::uint32_t flags;
    const char* message;
  };
  constexpr std::uint32_t kSize = sizeof(tovrate_film_facts);
  const std::string shorter = "the facts are " + std::to_string(kSize - 8) +
                              " bytes, the film reader's " + std::to_string(kSize);
  const std::string longer = "the facts are " + std::to_string(kSize + 8) +
                             " bytes, the film reader's " + std::to_string(kSize);
  const Case cases[] = {
      {"a shorter struct", kSize - 8, true, true, 0, shorter.c_str()},
      {"a longer struct", kSize + 8, true, true, 0, longer.c_str()},
      {"no size", 0, true, true, 0, "the facts are 0 bytes, the film reader's "},
      {"no facts", kSize, false, true, 0, "no facts to fill"},
      {"no path", kSize, true, false, 0, "no path"},
      {"an unknown flag", kSize, true, true, 2, "unknown flags 2"},
  };
  for (const Case& c : cases) {
    // A pattern that shows any byte written.
    tovrate_film_facts facts;
    std::memset(&facts, 0xA5, sizeof facts);
    facts.struct_size = c.struct_size;
    const tovrate_film_facts before = facts;
    char message[200] = {};
    const std::int32_t result = read_(c.path ? film.c_str() : nullptr, c.flags,
                                      c.facts ? &facts : nullptr, message, sizeof message);
    EXPECT_EQ(result, TOVRATE_FILM_BAD_CALL) << c.what;
    EXPECT_EQ(std::string(message).rfind(c.message, 0), 0u) << c.what << ": " << message;
    EXPECT_EQ(std::memcmp(&facts, &before, sizeof facts), 0) << c.what;
  }
}

// The message is cut to the caller's buffer, its closing zero included, and
// a caller that wants none gives none.
TEST_F(FilmReaderModuleTest, TheMessageFitsTheCallersBuffer) {
  const std::string text = MakeFile("notes", 4000);
  auto read = [&](char* message, std::size_t size) {
    tovrate_film_facts facts{};
    facts.struct_size = sizeof facts;
    return read_(text.c_str(), TOVRATE_READ_HEADERS, &facts, message, size);
  };
  char whole[1024] = {};
  ASSERT_EQ(read(whole, sizeof whole), TOVRATE_FILM_NOT_READ);
  const std::string full = whole;
  ASSERT_GT(full.size(), 8u);

  char cut[9];
  std::memset(cut, 'x', sizeof cut);
  EXPECT_EQ(read(cut, 8), TOVRATE_FILM_NOT_READ);
  EXPECT_EQ(std::string(cut), full.substr(0, 7));
  EXPECT_EQ(cut[8], 'x');

  EXPECT_EQ(read(nullptr, 0), TOVRATE_FILM_NOT_READ);
}

// Any program may call the module: it refuses what is no regular file
// itself, in the program's words, and never waits on a FIFO.
TEST_F(FilmReaderModuleTest, OnlyRegularFilesAreOpened) {
  const std::string fifo = Path("fifo.avi");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {fifo, "is not a regular file (a FIFO)"},
      {"/dev/zero", "is not a regular file (a device)"},
      {Path(""), "is a folder"},
      {Path("none.avi"), "does not exist"},
  };
  for (const auto& c : cases) {
    tovrate_film_facts facts{};
    facts.struct_size = sizeof facts;
    char message[200] = {};
    EXPECT_EQ(read_(c.path.c_str(), TOVRATE_READ_COUNT_PACKETS, &facts, message, sizeof message),
              TOVRATE_FILM_NOT_READ)
        << c.path;
    EXPECT_EQ(std::string(message), c.message) << c.path;
  }
}

}  // namespace
}  // namespace tovrate
