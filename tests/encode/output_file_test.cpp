// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The output's temporary files in a folder of their own, and with Debian's
// ffmpeg writing them.
#include "encode/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "encode/child_process.h"
#include "encode/encode_errors.h"
#include "tests/support/as_nobody.h"
#include "tests/support/temp_folder.h"

namespace tovrate::encode {
namespace {

// The tests compare the complete list of names in the folder, so a file left behind shows up as
// well as one that is missing.
class OutputFileTest : public TempFolderTest {
 protected:
  // The names in the folder.
  std::set<std::string> Names() const {
    // A directory is read in no particular order; the set makes the comparison independent of it.
    // Names with a leading dot are included, which matters because the temporary files have one.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Path(""))) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  // A file that cannot be opened reads as "", just like an empty one, so where existence matters
  // the tests check Names() too.
  static std::string Text(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
  }
  static void Write(const std::string& path, const std::string& text) {
    // The unnamed stream is closed at the end of the statement, so the text is in the file when
    // Write returns. Earlier contents are replaced.
    std::ofstream(path, std::ios::binary) << text;
  }
  // The message of the EOutputError that `action` throws, "" for none.
  template <typename Action>
  static std::string OutputError(Action action) {
    // Another type of exception is not caught here and fails the test by itself.
    try {
      action();
    } catch (const EOutputError& error) {
      EXPECT_EQ(error.Kind(), ErrorKind::kFile);
      return error.what();
    }
    return "";
  }

  // The temporary names contain the id of the process that creates them, so this value fits files
  // made by the test process itself but not by a child.
  const std::string pid_ = std::to_string(::getpid());
};

// The extension is what follows the last dot, so film.part.avi ends in ".tmp.avi". A leading dot
// does not begin an extension: ".hidden" gets a plain ".tmp", and its own dot follows the added
// one.
TEST_F(OutputFileTest, TheNamesKeepTheExtensionBesideTheOutput) {
  const struct {
    const char* output;
    std::string temporary;
  } cases[] = {
      {"film.mkv", ".film.mkv.tovrate-" + pid_ + ".tmp.mkv"},
      {"film.part.avi", ".film.part.avi.tovrate-" + pid_ + ".tmp.avi"},
      {"film", ".film.tovrate-" + pid_ + ".tmp"},
      {".hidden", "..hidden.tovrate-" + pid_ + ".tmp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    // Destroyed at the end of each turn, which removes its temporary file; otherwise the next case
    // would find two names in the folder.
    const OutputFile file(Path(c.output));
    EXPECT_EQ(file.Output(), Path(c.output));
    EXPECT_EQ(file.TemporaryPath(), Path(c.temporary));
    // A prefix and not a file: ffmpeg adds its own ending to it, so nothing by this name appears
    // in the folder.
    EXPECT_EQ(file.PassLogPrefix(),
              Path(std::string(".") + c.output + ".tovrate-" + pid_ + ".passlog"));
    EXPECT_EQ(Names(), std::set<std::string>{c.temporary});  // created, empty
    EXPECT_EQ(Text(file.TemporaryPath()), "");
  }
  EXPECT_EQ(Names(), std::set<std::string>{});
}

TEST_F(OutputFileTest, AnOutputInTheCurrentFolder) {
  // The current folder belongs to the whole process, so it is put back before the test ends and
  // other tests are not affected.
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(Path(""));
  {
    // The object has relative paths and cleans up in its destructor, so the inner block must end
    // while the folder is still the current one. Restored earlier, the statistics would be looked
    // for in the wrong place.
    OutputFile file("film.mp4");
    EXPECT_EQ(file.TemporaryPath(), ".film.mp4.tovrate-" + pid_ + ".tmp.mp4");
    Write(file.PassLogPrefix() + "-0.log", "stats");
    file.Commit(false);
  }
  std::filesystem::current_path(before);
  EXPECT_EQ(Names(), std::set<std::string>{"film.mp4"});
}

TEST_F(OutputFileTest, CommitMovesTheTemporaryFileOntoTheOutput) {
  {
    OutputFile file(Path("film.mkv"));
    Write(file.TemporaryPath(), "video");
    file.Commit(false);
    // Checked inside the block and again after it: the move has to be finished when Commit
    // returns, and the destructor must not take the committed file away.
    EXPECT_EQ(Names(), std::set<std::string>{"film.mkv"});
  }
  EXPECT_EQ(Names(), std::set<std::string>{"film.mkv"});
  EXPECT_EQ(Text(Path("film.mkv")), "video");
}

TEST_F(OutputFileTest, AnExistingOutputIsReplacedOnlyWhenAsked) {
  Write(Path("film.mkv"), "old");
  {
    OutputFile file(Path("film.mkv"));
    Write(file.TemporaryPath(), "new");
    // A refused Commit changes neither file, so the caller still has the finished encode. The
    // temporary file goes when the object does, and the old output stays.
    EXPECT_EQ(OutputError([&] { file.Commit(false); }),
              Path("film.mkv") + " exists already and is not replaced");
    EXPECT_EQ(Text(Path("film.mkv")), "old");
    EXPECT_EQ(Text(file.TemporaryPath()), "new");
  }
  EXPECT_EQ(Names(), std::set<std::string>{"film.mkv"});
  EXPECT_EQ(Text(Path("film.mkv")), "old");

  OutputFile file(Path("film.mkv"));
  Write(file.TemporaryPath(), "new");
  // With true the move replaces the old file.
  file.Commit(true);
  EXPECT_EQ(Text(Path("film.mkv")), "new");
  EXPECT_EQ(Names(), std::set<std::string>{"film.mkv"});
}

// Statistics are recognised by the prefix with something after it. Both "-0.log" and
// "-0.log.mbtree" go, while a file named exactly like the prefix, and film.mkv.log without the
// prefix, are left.
TEST_F(OutputFileTest, TheEndRemovesTheTemporaryFileAndTheStatistics) {
  Write(Path("film.mkv.log"), "someone else's");
  Write(Path(".film.mkv.tovrate-" + pid_ + ".passlog"), "no statistics of ours");
  // The cleanup must be the same whether or not the output was committed. The uncommitted turn
  // comes first, so no film.mkv from the other one is there to confuse it.
  for (const bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "committed" : "not committed");
    {
      OutputFile file(Path("film.mkv"));
      Write(file.PassLogPrefix() + "-0.log", "stats");
      Write(file.PassLogPrefix() + "-0.log.mbtree", "tree");
      if (commit) {
        file.Commit(true);
      }
    }
    std::set<std::string> expected = {"film.mkv.log", ".film.mkv.tovrate-" + pid_ + ".passlog"};
    if (commit) {
      expected.insert("film.mkv");
    }
    EXPECT_EQ(Names(), expected);
  }
}

// A process id can come round again, so the first name may be taken by an earlier process's file.
// That file is neither reused nor removed; "-2" goes into the temporary name and the prefix alike,
// which keeps the two together.
TEST_F(OutputFileTest, AStaleTemporaryFileIsLeftAlone) {
  const std::string stale = ".film.mkv.tovrate-" + pid_ + ".tmp.mkv";
  Write(Path(stale), "stale");
  {
    OutputFile file(Path("film.mkv"));
    EXPECT_EQ(file.TemporaryPath(), Path(".film.mkv.tovrate-" + pid_ + "-2.tmp.mkv"));
    EXPECT_EQ(file.PassLogPrefix(), Path(".film.mkv.tovrate-" + pid_ + "-2.passlog"));
  }
  EXPECT_EQ(Names(), std::set<std::string>{stale});
  EXPECT_EQ(Text(Path(stale)), "stale");
}

TEST_F(OutputFileTest, AnOutputThatCannotBeIsAnErrorNamingIt) {
  // An empty path, or one that ends in a slash, is refused by the constructor, since there is no
  // name to build the temporary one from.
  EXPECT_EQ(OutputError([] { OutputFile file(""); }), "'' names no file");
  EXPECT_EQ(OutputError([&] { OutputFile file(Path("") + "/"); }),
            "'" + Path("") + "/' names no file");
  // The temporary file is created at construction, so a missing folder is reported before any
  // encoding, under the temporary name that could not be opened.
  EXPECT_EQ(OutputError([&] { OutputFile file(Path("missing/film.mkv")); }),
            "cannot create " + Path("missing/.film.mkv.tovrate-" + pid_ + ".tmp.mkv") +
                ": No such file or directory");
  // A folder in the output's place does not hinder the temporary file beside it. The error comes
  // at Commit, because a file cannot be renamed onto a folder even when replacing is allowed.
  ASSERT_EQ(::mkdir(Path("film.mkv").c_str(), 0755), 0);
  OutputFile file(Path("film.mkv"));
  EXPECT_NE(OutputError([&] { file.Commit(true); }).find("cannot move"), std::string::npos);
}

TEST_F(OutputFileTest, AFolderThatCannotBeWrittenRefusesTheTemporaryFile) {
  // Read and enter but not write. Root is not held back by these bits, so the check has to run as
  // an unprivileged user.
  ASSERT_EQ(::chmod(Path("").c_str(), 0555), 0);
  const std::optional<int> result = RunAsNobody([&] {
    // The name holds the id of the process that runs the check.
    const std::string expected = "cannot create " +
                                 Path(".film.mkv.tovrate-" + std::to_string(::getpid())) +
                                 ".tmp.mkv: Permission denied";
    // The comparison is made inside the action, which hands back just a number: 0 for the expected
    // message and 1 for another.
    return OutputError([&] { OutputFile file(Path("film.mkv")); }) == expected ? 0 : 1;
  });
  ::chmod(Path("").c_str(), 0755);
  // No value means that the user could not be changed. The folder's mode is restored before this,
  // because GTEST_SKIP leaves the test at once and files in an unwritable folder could not be
  // removed afterwards.
  if (!result) {
    GTEST_SKIP() << "cannot change to an unprivileged user here";
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Names(), std::set<std::string>{});
}

// Both passes of Debian's ffmpeg through the names: the temporary file gets
// the container of its extension, the statistics go with the end.
TEST_F(OutputFileTest, TheRealEncoderWritesThroughTheNames) {
  {
    OutputFile file(Path("film.mkv"));
    // The order matters, as the second pass reads the statistics that the first one wrote under
    // the same prefix.
    for (const char* pass : {"1", "2"}) {
      SCOPED_TRACE(testing::Message() << "pass " << pass);
      const std::string out = pass[0] == '1' ? "-" : file.TemporaryPath();
      // The temporary file exists already, empty, when the second pass starts; without -y ffmpeg
      // would refuse to write to it.
      std::vector<std::string> argv = {"ffmpeg",
                                       "-nostdin",
                                       "-v",
                                       "error",
                                       "-y",
                                       "-f",
                                       "lavfi",
                                       "-i",
                                       "testsrc=d=1:s=160x120:r=25",
                                       "-c:v",
                                       "libx264",
                                       "-preset",
                                       "ultrafast",
                                       "-b:v",
                                       "100k",
                                       "-pass",
                                       pass,
                                       "-passlogfile",
                                       file.PassLogPrefix()};
      // The first pass throws its picture away. Its "-f null" has to come before the output name,
      // because ffmpeg applies options to the file that follows them.
      if (pass[0] == '1') {
        argv.insert(argv.end(), {"-f", "null"});
      }
      argv.push_back(out);
      std::string errors;
      ChildProcess ffmpeg(ChildOptions{argv, std::nullopt, false});
      EXPECT_TRUE(ffmpeg.Wait([&](Stream, std::string_view line) { errors += line; }).Succeeded())
          << errors;
    }
    const std::string statistics = ".film.mkv.tovrate-" + pid_ + ".passlog-0.log";
    // Checked before Commit and the end of the block, while the statistics are still there. It
    // ties the cleanup to the name that ffmpeg really uses.
    EXPECT_TRUE(Names().count(statistics)) << "ffmpeg's statistics file is " << statistics;
    file.Commit(false);
  }
  EXPECT_EQ(Names(), std::set<std::string>{"film.mkv"});
  EXPECT_EQ(Text(Path("film.mkv")).substr(0, 4), "\x1a\x45\xdf\xa3");  // Matroska's EBML
}

}  // namespace
}  // namespace tovrate::encode
