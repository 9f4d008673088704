// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// What a failed outside program's error says.
#include "encode/program_run.h"

#include <gtest/gtest.h>

#include <string>

#include "encode/encode_errors.h"

namespace tovrate::encode {
namespace {

TEST(ProgramRunTest, AFailureSaysWhatTheProgramSaid) {
  const struct {
    const char* script;
    const char* error;  // "": none
  } cases[] = {
      {"exit 0", ""},
      {"echo 'Error: not good' >&2; exit 0", ""},
      // ffmpeg's way: the last line on stderr that is not blank.
      {"echo 'first' >&2; echo 'x.mkv: No space left on device' >&2; echo ' ' >&2; exit 1",
       "sh: x.mkv: No space left on device"},
      // mkvmerge's: its errors on stdout, after its other lines.
      {"echo 'mkvmerge v74.0.0'; echo \"Error: The file 'x' could not be opened.\"; "
       "echo 'Multiplexing took 0 seconds.'; exit 2",
       "sh: The file 'x' could not be opened."},
      {"echo 'Error: on stdout' ; echo 'on stderr' >&2; exit 2", "sh: on stderr"},
      {"echo 'Errors: none'; exit 2", "sh: failed with exit status 2"},
      {"kill -TERM $$", "sh: ended by signal 15"},
  };
  const InterruptWatch watch;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    ProgramRun run;
    run.argv = {"sh", "-c", c.script};
    std::string error;
    try {
      RunProgram(run, watch);
    } catch (const EProgramError& e) {
      error = e.what();
    }
    EXPECT_EQ(error, c.error);
  }
}

// The real mkvmerge, on a film that is not there: its error line.
TEST(ProgramRunTest, MkvmergesErrorIsItsOwnWords) {
  ProgramRun run;
  run.argv = {"mkvmerge", "-o", "/nonexistent/out.mkv", "/nonexistent/film.mkv"};
  run.also_good = {1};
  const InterruptWatch watch;
  std::string error;
  try {
    RunProgram(run, watch);
  } catch (const EProgramError& e) {
    error = e.what();
  }
  const std::string expected = "mkvmerge: The file '/nonexistent/film.mkv' could not be opened";
  EXPECT_EQ(error.substr(0, expected.size()), expected) << error;
}

}  // namespace
}  // namespace tovrate::encode
