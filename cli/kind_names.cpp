#include "cli/kind_names.h"

namespace tovrate::cli {

std::string_view KindName(TWarningKind kind) {
  switch (kind) {
    case TWarningKind::kZeroLength:
      return "zero-length";
    case TWarningKind::kNoFile:
      return "no-file";
    case TWarningKind::kOversize:
      break;
  }
  return "oversize";
}

std::string_view KindName(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::kConversion:
      return "conversion";
    case ErrorKind::kFile:
      return "file";
    case ErrorKind::kOverflow:
      return "overflow";
    case ErrorKind::kZeroDivide:
      return "zero-divide";
    case ErrorKind::kInvalidOperation:
      return "invalid-operation";
    case ErrorKind::kOther:
      break;
  }
  return "error";
}

}  // namespace tovrate::cli
