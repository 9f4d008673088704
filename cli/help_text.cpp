/*
 * Holds the texts tovrate-calc prints about itself, built from string literals, so the functions
 * take no input, share no state and can be called in any order. Main sends the help and the
 * version to stdout before it sets the decimal separator or calculates anything, but a usage error
 * in the arguments comes first, even beside --help. The hint goes to stderr after such an error's
 * message, unless --json was given. Write takes its text as UTF-8, so the literals have to be
 * stored in that encoding. The build has to supply the version, or compiling stops here.
 */
#include "cli/help_text.h"

#ifndef TOVRATE_VERSION
#error "TOVRATE_VERSION must be defined by the build (the project's version)"
#endif

namespace tovrate::cli {

// The compiler joins the adjacent literals into one, so each line carries its own "\n" and no
// comma may stand between them. The limits and defaults are copies, not taken from the parser:
// StrictLengthSeconds keeps the bound of 60, the rounding and the minimum of 1 second, and a
// change there needs one here. By its rules 90:00 is 5400 seconds and 1:30:00.040000 is 5401. A
// new row in kOptionRows does not appear here by itself either.
std::string HelpText() {
  return "Usage: tovrate-calc [OPTION]...\n"
         "Work out the video bitrate (kbit/s) that makes a film and its soundtrack\n"
         "fill a target size, and print the report the Tovrate window shows.\n"
         "\n"
         "  -l, --length=TIME          film length as H:M:S, M:S or seconds, each part\n"
         "                             a decimal whole number (1:30:00, 90:00, 5400);\n"
         "                             minutes and seconds after a larger part must\n"
         "                             be below 60; the seconds may have a fraction\n"
         "                             after \".\" (1:30:00.040000, 5400.04), which\n"
         "                             rounds the length up to the next whole second\n"
         "                             so that the file never exceeds the target;\n"
         "                             at least 1 second (default 1:30:00)\n"
         "  -s, --size=MB              target size in MB (default 700)\n"
         "  -b, --audio-bitrate=KBITS  soundtrack bitrate in kbit/s (default 128)\n"
         "  -a, --audio-size=MB        soundtrack size in MB; \"Нет файла\" stands for\n"
         "                             no file: 80 MB is then assumed, with a warning\n"
         "  -f, --audio-file=PATH      soundtrack size measured from this file\n"
         "      --decimal-separator=C  the decimal separator of the report and of the\n"
         "                             numbers given (default: the locale's, else\n"
         "                             \".\"); not a digit, \"+\", \"-\", \"e\", \"E\", a blank\n"
         "                             or a control character\n"
         "  -B, --bitrate-only         print only the bitrate\n"
         "      --json                 print one JSON object instead of the report:\n"
         "                             length_s, total_mb, audio_mb, video_mb and\n"
         "                             bitrate_kbps as numbers (with \".\"), report\n"
         "                             (the report lines), warnings (a list of kind\n"
         "                             and text; kinds zero-length, no-file and\n"
         "                             oversize) and error (null, or kind and message;\n"
         "                             kinds usage, conversion, file, overflow,\n"
         "                             zero-divide and invalid-operation); on an error\n"
         "                             the numbers not computed are null\n"
         "      --window-rules         read the inputs exactly as the window reads its\n"
         "                             fields (below)\n"
         "  -h, --help                 show this help and exit\n"
         "  -V, --version              show the version and exit\n"
         "\n"
         "Only one of --audio-bitrate, --audio-size and --audio-file may be given.\n"
         "The size and audio numbers take \".\" as well as the decimal separator, but\n"
         "not both in one number, and an exponent (1e3); none of them may be negative.\n"
         "Warnings go to stderr, every line starting with \"warning: \"; an error goes\n"
         "there as \"error: \", naming the option it comes from. When stderr cannot be\n"
         "written, the report and the exit status stay the same.\n"
         "\n"
         "With --window-rules, --length takes H:M:S, each part read as the window's\n"
         "fields read their text (decimal, or hexadecimal after $, x or 0x; a text\n"
         "that is no whole number counts as 0; not wrapped at the fields' bounds);\n"
         "numbers take only the decimal separator; a zero length becomes 1:30:00\n"
         "with a warning; and warnings leave the exit status 0. The report is then\n"
         "the window's for every input.\n"
         "\n"
         "Exit status:\n"
         "  0  the result is usable\n"
         "  1  a calculation or file error (the report lines written before it are\n"
         "     still printed), or the report could not be written\n"
         "  2  a usage error\n"
         "  3  the result is not usable: the soundtrack fills the target size or more\n"
         "     (the report is printed, the warning goes to stderr); not with\n"
         "     --window-rules\n";
}

std::string VersionText() {
  return "tovrate-calc " TOVRATE_VERSION "\n";
}

// ReportUsageError appends this directly to the error's diagnostics, so it stands on a line of its
// own as long as those end in a line break.
std::string UsageHint() {
  return "Try 'tovrate-calc --help' for more information.\n";
}

}  // namespace tovrate::cli
