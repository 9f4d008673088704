// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/exit_status.h"

namespace tovrate::cli {

namespace {

// One row ties a kind to its name and its status. RowOf searches the rows by kind for KindName and
// ExitStatusOf, and KindNamesOf reads them by status, so a change here reaches the errors and the
// help together.
struct KindRow {
  FailureKind kind;
  std::string_view name;
  ExitStatus status;
};

// Every refused command line is a usage error, whatever the option or the
// reason; the program's own errors are the run's failures. With
// --window-rules the calculation's errors are the window's (conversion and
// the arithmetic's).
constexpr KindRow kKindRows[] = {
    {FailureKind::kUsage, "usage", kUsage},
    {FailureKind::kFile, "file", kFailed},
    {FailureKind::kFilm, "film", kFailed},
    {FailureKind::kProgram, "program", kFailed},
    {FailureKind::kConversion, "conversion", kFailed},
    {FailureKind::kOverflow, "overflow", kFailed},
    {FailureKind::kZeroDivide, "zero-divide", kFailed},
    {FailureKind::kInvalidOperation, "invalid-operation", kFailed},
    {FailureKind::kOther, "error", kFailed},
    {FailureKind::kConsole, "console", kFailed},
    {FailureKind::kInterrupted, "interrupted", kInterrupted},
    {FailureKind::kTerminated, "terminated", kTerminated},
};

// Runs at compile time through the values from 0 to kTerminated. That one must therefore stay the
// last enumerator, and the values must stay without gaps.
constexpr bool EveryKindHasARow() {
  for (int kind = 0; kind <= static_cast<int>(FailureKind::kTerminated); ++kind) {
    bool found = false;
    for (const KindRow& row : kKindRows) {
      found = found || static_cast<int>(row.kind) == kind;
    }
    if (!found) {
      return false;
    }
  }
  return true;
}
static_assert(EveryKindHasARow(), "a FailureKind without its name and status");

// The first row is only a starting value: the assertion above makes sure that a listed kind finds
// its own.
const KindRow& RowOf(FailureKind kind) {
  const KindRow* found = kKindRows;
  for (const KindRow& row : kKindRows) {
    if (row.kind == kind) {
      found = &row;
    }
  }
  return *found;
}

}  // namespace

// The switch has no default, so a compiler can warn when an ErrorKind is added without a case.
// kOther leaves the switch and shares the last return.
FailureKind FailureKindOf(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::kConversion:
      return FailureKind::kConversion;
    case ErrorKind::kFile:
      return FailureKind::kFile;
    case ErrorKind::kOverflow:
      return FailureKind::kOverflow;
    case ErrorKind::kZeroDivide:
      return FailureKind::kZeroDivide;
    case ErrorKind::kInvalidOperation:
      return FailureKind::kInvalidOperation;
    case ErrorKind::kFilm:
      return FailureKind::kFilm;
    case ErrorKind::kProgram:
      return FailureKind::kProgram;
    case ErrorKind::kOther:
      break;
  }
  return FailureKind::kOther;
}

std::string_view KindName(FailureKind kind) {
  return RowOf(kind).name;
}

ExitStatus ExitStatusOf(FailureKind kind) {
  return RowOf(kind).status;
}

// Names come in the table's order: kUsage gives "usage", and a status without rows, such as
// kUsable, gives an empty text. StatusLines tells one name from several by the comma put between
// them here.
std::string KindNamesOf(ExitStatus status) {
  std::string names;
  for (const KindRow& row : kKindRows) {
    if (row.status == status && row.kind != FailureKind::kOther &&
        row.kind != FailureKind::kConsole) {
      names += (names.empty() ? "" : ", ") + std::string(row.name);
    }
  }
  return names;
}

}  // namespace tovrate::cli
