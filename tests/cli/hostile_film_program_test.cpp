// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// tovrate-calc on what users download: each file that is no regular file,
// may not be read or is a damaged film gives one line that names the
// option and the file and says what is wrong, and the exit status of a
// file error; never a plan from numbers beyond the options' limits.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tests/cli/calc_program.h"
#include "tests/support/as_nobody.h"
#include "tests/support/hostile_films.h"

namespace tovrate {
namespace {

using Json = nlohmann::json;

// Each option that reads a file, as a plan or a check runs it.
struct FileOption {
  std::string name;  // as the errors name it
  std::vector<std::string> (*arguments)(const std::string& path);
};

const FileOption kFileOptions[] = {
    {"--source",
     [](const std::string& p) -> std::vector<std::string> {
       return {"--media", "cd80", "--container", "avi", "--source", p};
     }},
    {"--check",
     [](const std::string& p) -> std::vector<std::string> {
       return {"--media", "cd80", "--check", p};
     }},
    {"--audio-file",
     [](const std::string& p) -> std::vector<std::string> {
       return {"--media", "cd80", "--container", "avi", "--fps", "25", "-f", p};
     }},
    {"--extra-file",
     [](const std::string& p) -> std::vector<std::string> {
       return {"--media", "cd80", "--container", "avi", "--fps", "25", "--extra-file", p};
     }},
};

using HostileFilmProgramTest = CalcProgramTest;

// A FIFO or a device would count as empty or never end; none is read.
TEST_F(HostileFilmProgramTest, WhatIsNoRegularFileIsAnError) {
  const std::string fifo = Path("fifo.avi");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(Path("folder.avi"));
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {fifo, "is not a regular file (a FIFO)"},
      {"/dev/zero", "is not a regular file (a device)"},
      {Path("folder.avi"), "is a folder."},
      {Path("none.avi"), "does not exist."},
  };
  for (const auto& c : cases) {
    for (const FileOption& option : kFileOptions) {
      const CalcResult r = Run(option.arguments(c.path));
      EXPECT_EQ(r.status, 1) << option.name << " " << c.path;
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.err, "error: " + option.name + " '" + c.path + "': " + c.reason + "\n");
    }
  }
  std::vector<std::string> json = kFileOptions[0].arguments("/dev/zero");
  json.push_back("--json");
  EXPECT_EQ(Json::parse(Run(json).out)["error"]["kind"], "file");
}

// Root reads any file, whatever its permission bits say.
TEST_F(HostileFilmProgramTest, AFileThatMayNotBeReadIsAnError) {
  constexpr int kProgramOutOfReach = 3;
  const std::string path = Path("secret.avi");
  ASSERT_TRUE(films::MakeFilm(path, 1, "-c:v mpeg4 -c:a mp3"));
  ASSERT_EQ(::chmod(path.c_str(), 0), 0);
  // Nobody writes the program's output beside the film.
  ASSERT_EQ(::chmod(Path("").c_str(), 0777), 0);
  for (const FileOption& option : kFileOptions) {
    const std::optional<int> refused = RunAsNobody([&] {
      // A build in a folder of root's alone (a 0700 temporary folder) is
      // out of an unprivileged user's reach.
      if (::access(TOVRATE_CALC, X_OK) != 0) {
        return kProgramOutOfReach;
      }
      const CalcResult r = Run(option.arguments(path));
      return r.status == 1 && r.err == "error: " + option.name + " '" + path +
                                           "': cannot be read: permission denied.\n"
                 ? 0
                 : 1;
    });
    if (!refused) {
      GTEST_SKIP() << "cannot change to an unprivileged user here";
    }
    if (refused == kProgramOutOfReach) {
      GTEST_SKIP() << "an unprivileged user cannot run " << TOVRATE_CALC;
    }
    EXPECT_EQ(refused, std::optional(0)) << option.name;
  }
}

// What the film tells goes into no plan: a source or a check is an error;
// an audio file's packets are assumed instead, with a warning; an extra
// file is bytes, whatever they are.
TEST_F(HostileFilmProgramTest, ADamagedFilmIsAnErrorThatSaysWhat) {
  for (const films::HostileFilm& film : films::kHostileFilms) {
    const std::string path = Path(film.name);
    ASSERT_TRUE(film.make(path)) << film.name;
    for (const FileOption& option : kFileOptions) {
      SCOPED_TRACE(option.name + " " + film.name);
      const CalcResult r = Run(option.arguments(path));
      const std::string named = option.name + " '" + path + "': ";
      if (option.name == "--source" || option.name == "--check") {
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("error: " + named + film.reason, 0), 0u) << r.err;
      } else if (option.name == "--audio-file") {
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err.rfind("warning: " + named + film.reason, 0), 0u) << r.err;
        EXPECT_NE(r.err.find(": its packets are assumed from --audio-codec\n"), std::string::npos)
            << r.err;
      } else {
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        continue;
      }
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
  }
  std::vector<std::string> json = kFileOptions[0].arguments(Path("fast.avi"));
  json.push_back("--json");
  const CalcResult r = Run(json);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(Json::parse(r.out)["error"]["kind"], "film");
  EXPECT_EQ(Json::parse(r.out)["plan"], nullptr);
}

// The streams of a program that starts late are tracks of their own, each
// smaller than the film.
TEST_F(HostileFilmProgramTest, ALateProgramGivesTracksOfItsOwn) {
  const std::string path = Path("late.ts");
  ASSERT_TRUE(films::MakeLateProgramTs(path));
  const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path));
  const CalcResult r = Run({"--media", "cd80", "--container", "avi", "--source", path, "--json"});
  EXPECT_EQ(r.status, 0) << r.err;
  const Json audio = Json::parse(r.out)["plan"]["audio_bytes"];
  ASSERT_EQ(audio.size(), 3u);
  for (const Json& track : audio) {
    EXPECT_GT(track.get<std::int64_t>(), 0);
    EXPECT_LT(track.get<std::int64_t>(), size);
  }
  const CalcResult file = Run({"--media", "cd80", "--container", "avi", "--fps", "25", "-f", path});
  EXPECT_EQ(file.status, 0);
  EXPECT_EQ(file.err, "warning: --audio-file '" + path +
                          "' holds 3 audio streams: its packets are assumed from --audio-codec\n");
}

// A download broken off and allocated in full: the source's packets are
// counted up to 64 MiB past the last one, not through 4 GiB of zeros.
TEST_F(HostileFilmProgramTest, ADamagedTailEndsTheSourcesCount) {
  const std::string path = Path("tail.mkv");
  ASSERT_TRUE(films::MakeDamagedTailMkv(path, 4ULL << 30));
  const CalcResult r = Run({"--media", "dvd+r", "--container", "mkv", "--source", path});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(
      r.err.rfind("error: --source '" + path + "': is damaged: 64 MiB without a packet after byte ",
                  0),
      0u)
      << r.err;
  // The check reads the headers only, and the file is over the disc.
  const CalcResult check = Run({"--media", "cd80", "--check", path});
  EXPECT_EQ(check.status, 3) << check.err;
}

}  // namespace
}  // namespace tovrate
