// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/kind_names.h"

#include <variant>

namespace tovrate::cli {

// Turns a warning's kind into the fixed word the JSON output carries, with one overload per enum
// and one that unpacks the variant.
std::string_view KindName(TWarningKind kind) {
  switch (kind) {
    case TWarningKind::kZeroLength:
      return "zero-length";
    case TWarningKind::kNoFile:
      return "no-file";
    case TWarningKind::kOversize:
      break;
  }
  // Reached by kOversize through its break, and by a value outside the enumerators.
  return "oversize";
}

std::string_view KindName(PlanWarningKind kind) {
  switch (kind) {
    case PlanWarningKind::kNoRoom:
      return "no-room";
    case PlanWarningKind::kPacketsAssumed:
      return "packets-assumed";
    case PlanWarningKind::kMarginUnknown:
      return "margin-unknown";
    case PlanWarningKind::kSizePerDisc:
      return "size-per-disc";
    case PlanWarningKind::kNoFit:
      break;
  }
  return "no-fit";
}

// The lambda picks the overload by the held enum's type; an alternative without its own would
// convert back to the variant and recurse endlessly.
std::string_view KindName(const Warning::Kind& kind) {
  return std::visit([](auto alternative) { return KindName(alternative); }, kind);
}

}  // namespace tovrate::cli
