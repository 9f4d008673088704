// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The encode's files beside its output: the temporary file that the passes
// write and that becomes the output only once it fits, and the first
// pass's statistics.
#pragma once

#include <string>

namespace tovrate::encode {

// Holds the temporary file for the output `output` (a UTF-8 path naming a
// file) and removes what it has not handed over. In OUTPUT's folder, with
// NAME its file name, .EXT its extension (none for a name without one) and
// PID this process's id:
//   .NAME.tovrate-PID.tmp.EXT   the temporary file, so that the encoder
//                               picks the container from the extension
//   .NAME.tovrate-PID.passlog   the statistics' prefix (ffmpeg's
//                               -passlogfile; it adds "-0.log" and more)
// The output's folder must already exist.
class OutputFile {
 public:
  // Creates the temporary file, empty, where no file of its name is (when
  // one is, from another run, the name gets "-2", "-3" and so on after the
  // PID). Throws EOutputError, naming the file and why, when it cannot be
  // created, and when `output` names no file ("", a trailing "/").
  explicit OutputFile(const std::string& output);
  // Removes the temporary file unless it became the output, and the
  // statistics files, ignoring any that cannot be removed.
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  const std::string& Output() const { return output_; }
  const std::string& TemporaryPath() const { return temporary_; }
  const std::string& PassLogPrefix() const { return pass_log_prefix_; }

  // Makes the temporary file the output in one step. An existing output is
  // replaced only with `overwrite`; else EOutputError says that it exists,
  // and the temporary file stays. Throws EOutputError when the file cannot
  // be moved. Once only.
  void Commit(bool overwrite);

  // Removes the statistics files now.
  void RemovePassLogs() const;

 private:
  std::string output_;
  std::string folder_;  // where every file goes, with its trailing "/"
  std::string temporary_;
  std::string pass_log_prefix_;
  bool committed_ = false;
};

}  // namespace tovrate::encode
