// Numbers given by scripts, which are written once and run in any locale.
#pragma once

#include <string>
#include <string_view>

#include "base/calc_inputs.h"

namespace tovrate::cli {

// The text of a number given on the command line, rewritten for
// TextToNumber with the current decimal separator: "." is accepted as well
// as the separator and stands for it. Apart from that the text is read by
// TextToNumber's own grammar.
// Throws EConvertError, quoting `text` unchanged and naming `input`, when
// TextToNumber would refuse the rewritten text, and for a text that holds
// both "." and another separator ("1.000,5" could mean either).
std::string StrictNumberText(std::string_view text, CalcInput input);

}  // namespace tovrate::cli
