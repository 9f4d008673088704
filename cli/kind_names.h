// The names tovrate-calc's outputs give the kinds of warnings and errors.
#pragma once

#include <string_view>

#include "base/errors.h"
#include "calc/calc_window.h"

namespace tovrate::cli {

// "zero-length", "no-file" or "oversize".
std::string_view KindName(TWarningKind kind);

// "conversion", "file", "overflow", "zero-divide", "invalid-operation", or
// "error" for any other.
std::string_view KindName(ErrorKind kind);

}  // namespace tovrate::cli
