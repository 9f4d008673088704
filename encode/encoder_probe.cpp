// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "encode/encoder_probe.h"

#include <algorithm>
#include <string_view>

#include "encode/encode_errors.h"

namespace tovrate::encode {

namespace {

ProgramRun EncodersRun(const std::string& ffmpeg, std::vector<std::string>& lines) {
  ProgramRun run;
  run.argv = {ffmpeg, "-hide_banner", "-encoders"};
  // The handler keeps a reference to `lines`, which must outlive the run; each line is copied, as
  // the view is only lent for the call.
  run.on_output = [&lines](std::string_view line) { lines.emplace_back(line); };
  return run;
}

}  // namespace

// `lines_` is declared before `program_`, so it exists before the program starts and is destroyed
// after it.
EncoderProbe::EncoderProbe(const std::string& ffmpeg)
    : ffmpeg_(ffmpeg), program_(EncodersRun(ffmpeg, lines_)) {}

void EncoderProbe::Require(const std::vector<std::string>& needed, const InterruptWatch& watch) {
  // The list is complete only once the program has finished, so it is not read before this.
  program_.Finish(watch);
  const std::vector<std::string> listed = EncodersListed(lines_);
  for (const std::string& encoder : needed) {
    if (std::find(listed.begin(), listed.end(), encoder) == listed.end()) {
      throw EProgramError(ffmpeg_ + ": has no encoder " + encoder +
                          " (ffmpeg -encoders lists the ones it has)");
    }
  }
}

std::vector<std::string> EncodersListed(const std::vector<std::string>& lines) {
  std::vector<std::string> encoders;
  bool in_table = false;
  for (const std::string& line : lines) {
    const std::string_view text(line);
    const std::size_t flags = text.find_first_not_of(' ');
    if (flags == std::string_view::npos) {
      continue;
    }
    // The legend above the dashes has lines shaped like the table's and would be taken for
    // encoders.
    if (!in_table) {
      in_table = text.substr(flags).starts_with("---");
      continue;
    }
    const std::size_t blank = text.find(' ', flags);
    const std::size_t name = text.find_first_not_of(' ', blank);
    if (blank != std::string_view::npos && name != std::string_view::npos) {
      // In " V....D libx264  text" the flags start at 1, the blank is at 7 and the name at 8.
      // Without a description, substr stops at the line's end.
      encoders.emplace_back(text.substr(name, text.find(' ', name) - name));
    }
  }
  return encoders;
}

}  // namespace tovrate::encode
