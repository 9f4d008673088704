// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/help_text.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "base/licence_notice.h"
#include "cli/exit_status.h"
#include "cli/plan_names.h"
#include "plan/audio_codec.h"
#include "plan/container.h"
#include "plan/encoder_margin.h"
#include "plan/media.h"
#include "plan/muxer.h"
#include "plan/video_encoder.h"

#ifndef TOVRATE_VERSION
#error "TOVRATE_VERSION must be defined by the build (the project's version)"
#endif

namespace tovrate::cli {

namespace {

// Where the options' descriptions start, and the width of the help's lines.
constexpr std::size_t kDescriptionColumn = 29;
// The last column a wrapped line may fill. It binds only WrappedLines; the texts broken by hand in
// this file have to be kept within the width by whoever edits them.
constexpr std::size_t kWidth = 76;

// A blank at which OptionLines does not break the line ("48~kHz").
constexpr char kUnbreakableBlank = '~';

// `lead` and `description`, the description wrapped at the help's width in
// the column `start`: for texts that list a table's names.
std::string WrappedLines(std::string_view lead, std::size_t start, std::string_view description) {
  // The lead is padded with blanks up to the description's column: "      --media=DISC" has 18
  // characters and gets 11 more for column 29. resize would also cut a longer lead, so `lead` must
  // not be longer than `start`.
  std::string lines(lead);
  lines.resize(start, ' ');
  // The length of the line being written. It has to follow each piece added to `lines`, as the
  // decision to break rests on it alone.
  std::size_t column = start;
  bool line_start = true;
  while (!description.empty()) {
    // Takes one word off the front for each turn. The last word has no blank after it: substr then
    // takes all that is left, and the whole rest is removed, which ends the loop.
    const std::size_t blank = description.find(' ');
    const std::string_view word = description.substr(0, blank);
    description.remove_prefix(blank == std::string_view::npos ? description.size() : blank + 1);
    // The 1 is the blank before the word. At column 70 a word of 5 characters ends at 76 and
    // stays; one of 6 would end at 77 and moves down. The first word of a line is never moved, so
    // a word wider than the room stands on a line of its own and runs over the width.
    if (!line_start && column + 1 + word.size() > kWidth) {
      lines += '\n' + std::string(start, ' ');
      column = start;
      line_start = true;
    }
    // No blank goes before the first word of a line, as the padding or the indent already ends
    // right at the column.
    if (!line_start) {
      lines += ' ';
      ++column;
    }
    // The marks become blanks only now, after the line was chosen, so "48~kHz" was measured and
    // placed as one word of 6 characters. The exchange keeps the length, so word.size() still fits
    // the column. It also means that a description cannot show a real "~".
    std::string text(word);
    std::replace(text.begin(), text.end(), kUnbreakableBlank, ' ');
    lines += text;
    // Counts bytes, which equal columns only for ASCII text; names in the tables that end up in a
    // description should keep to that.
    column += word.size();
    line_start = false;
  }
  // The line end is always added, even for an empty description, so callers can join the results
  // without adding their own.
  return lines + '\n';
}

// `option` and its `description` in the options' column.
std::string OptionLines(std::string_view option, std::string_view description) {
  // For descriptions with names from the tables, whose length changes with the tables; the fixed
  // texts are broken by hand to the same column.
  return WrappedLines(option, kDescriptionColumn, description);
}

// One exit status and what it means, with the kinds of error (--json's
// "kind") that end a run with it.
std::string StatusLines(ExitStatus status, std::string_view meaning) {
  // The kinds come from the same table that gives a run its status, so a kind added there shows up
  // in the help by itself. kUsable and kNotUsable have no kinds and keep the bare meaning.
  const std::string kinds = KindNamesOf(status);
  std::string text(meaning);
  if (!kinds.empty()) {
    // One name has no comma and gives " (kind usage)"; several are joined by ", " and give "
    // (kinds file, film, ...)". The test depends on the separator KindNamesOf uses and on names
    // without a comma in them.
    text += kinds.find(',') == std::string::npos ? " (kind " : " (kinds ";
    text += kinds + ")";
  }
  // The text two columns after the number, and at least at column 5.
  const std::string number = "  " + std::to_string(static_cast<int>(status));
  // "  1" is 3 characters long, so its text starts at column 5; "  130" is 5 long and starts at 7.
  // Wrapped lines are indented to the same column as the first line of their own status.
  return WrappedLines(number, std::max<std::size_t>(5, number.size() + 2), text);
}

// The exit statuses, one table in the code (exit_status.cpp) and here.
std::string ExitStatusLines() {
  // Each status is written out by hand here, with only its kinds taken from the table. A status
  // added to the enumeration needs its own StatusLines call to appear in the help.
  return "Exit status:\n" + StatusLines(kUsable, "the result is usable") +
         StatusLines(kFailed,
                     "a file cannot be read, the calculation fails (only with --window-rules: "
                     "a number the window refuses, a result beyond its range; the report lines "
                     "written before it are still printed), or an output cannot be written") +
         StatusLines(kUsage,
                     "a usage error, whatever the option and the reason: an unknown option, a "
                     "missing or unwanted value, a length, separator or name refused, a size "
                     "or bitrate that is no decimal number (NaN, infinite, hexadecimal, a "
                     "\",\" that is not the separator), negative or above 1e15") +
         StatusLines(kNotUsable,
                     "the result is not usable: the soundtrack fills the target size or more "
                     "(the report is printed, the warning goes to stderr; not with "
                     "--window-rules); in a plan, no room is left for video; in a check, a "
                     "file or the sum is over; with --encode, no try made a file that fits "
                     "(nothing is kept)") +
         StatusLines(kInterrupted, "--encode was stopped by SIGINT; its files are removed") +
         StatusLines(kTerminated, "--encode was stopped by SIGTERM; its files are removed");
}

// The muxers, which of them write only some containers, and the one each
// container gets without --muxer.
// --preset's names, and the presets whose margin was measured.
std::string PresetDescription() {
  // The names of x264's presets stand for x265's as well in this text. The entry is used without a
  // test, so the table must keep an encoder named "x264".
  const auto x264 = plan::FindVideoEncoder("x264");
  std::string names;
  for (const std::string_view name : x264->presets) {
    names += (names.empty() ? "" : ", ") + std::string(name);
  }
  std::string measured;
  // Lists each measured pair of encoder and preset. The "~" between the two is the unbreakable
  // blank, so a pair is printed as two words but never split over two lines.
  for (const plan::VideoEncoderMargin& encoder : plan::VideoEncoderMargins()) {
    for (const plan::PresetMargin& preset : encoder.presets) {
      measured += (measured.empty() ? "" : ", ") + std::string(encoder.encoder) + "~" +
                  std::string(preset.preset);
    }
  }
  // One long text without line breaks: PlanTableOptions passes it to OptionLines, which wraps it
  // and turns the "~" marks into blanks. Used without that step, the marks would be seen.
  return "x264's and x265's preset: " + names + " (default " + std::string(plan::kDefaultPreset) +
         ", ffmpeg's own); the margin kept is the one measured for it (" + measured +
         "), else the worst measured of its encoder, with a warning; --encode gives it to "
         "ffmpeg (-preset), and --encoder-options may not; refused with vp9 and svt-av1, "
         "which have no such presets";
}

// Built from the tables in three parts: the names of the muxers, a clause for each one that does
// not write every container, and the defaults.
std::string MuxerDescription() {
  std::string text = Names(plan::Muxers(), " or ");
  for (const plan::Muxer& muxer : plan::Muxers()) {
    const std::vector<plan::Container> written = plan::ContainersWrittenBy(muxer.name);
    // Comparing the counts is enough to find a muxer with limits: one that writes as many
    // containers as the table has gets no clause, one that writes fewer gets its list.
    if (written.size() < plan::Containers().size()) {
      text += "; " + std::string(muxer.name) + " writes only " +
              Names(std::span<const plan::Container>(written), " or ");
    }
  }
  std::vector<plan::Muxer> defaults;
  for (const plan::Container& container : plan::Containers()) {
    // A container's first writer is taken as its default, so the order of the writers in the table
    // matters here, and each container needs at least one, as front() has no answer for an empty
    // list.
    const auto first = plan::FindMuxer(container.writers.front().muxer);
    // Each default is listed once, in the order of first use: containers whose first writers are
    // A, B and A give "A or B". A name that FindMuxer does not know is passed over, and `first` is
    // tested before the lambda reads it.
    if (first && std::none_of(defaults.begin(), defaults.end(), [&](const plan::Muxer& muxer) {
          return muxer.name == first->name;
        })) {
      defaults.push_back(*first);
    }
  }
  // The span makes the local vector readable by Names without a copy; the text is complete before
  // the vector goes away.
  return text + " (default " + Names(std::span<const plan::Muxer>(defaults), " or ") + ")";
}

// The plan's options that take a name of a table.
std::string PlanTableOptions() {
  // Entries that list a table's names go through OptionLines, as their length follows the tables.
  // The others, --discs and --fps, are fixed and broken by hand, with their descriptions at column
  // 29 and a line end of their own. The order of the joined parts is the order in the help.
  return OptionLines("      --media=DISC",
                     "the target: " + Names(plan::Media(), " or ") +
                         " (cdNN: a CD-R of NN minutes; fat32: its largest file, 4~GiB less one "
                         "byte); instead of --size") +
         "      --discs=N              that many discs, one file each (default 1);\n"
         "                             --size is the size of each\n" +
         OptionLines("      --container=KIND",
                     Names(plan::Containers(), " or ") + " (default: the largest overhead)") +
         OptionLines("      --muxer=NAME", MuxerDescription()) +
         "      --fps=RATE             the frame rate: 25, 23.976, 30000/1001; needed\n"
         "                             unless --source tells it\n" +
         OptionLines("      --audio-codec=CODEC",
                     Names(plan::AudioCodecs(), " or ") +
                         " (48~kHz): the packet rate of the tracks without a file, and the "
                         "margin of those at a bitrate (default aac)") +
         OptionLines("      --video-codec=NAME",
                     Names(plan::VideoEncoders(), " or ") +
                         ": the encoder of the two passes, whose margin is kept (default x264); "
                         "--encode refuses svt-av1: Debian's ffmpeg 5.1 runs no two passes with "
                         "it") +
         OptionLines("      --preset=NAME", PresetDescription());
}

// The encode's own options.
std::string EncodeOptions() {
  // All of this is fixed text, so the blanks and line ends are typed, and "~" would be printed as
  // it is. "      --encoder-options=TEXT" takes 28 of the 29 columns, too many for a clear gap, so
  // its description starts on the next line. Defaults and limits such as 3 tries are words here,
  // tied to no constant, and have to be changed together with the code that applies them.
  return "      --encode=OUTPUT        encode --source into OUTPUT (its container from\n"
         "                             --container or OUTPUT's extension); with\n"
         "                             --discs one file a disc, OUTPUT with -1, -2...\n"
         "                             before its extension, cut at key frames\n"
         "      --ffmpeg=PATH          the ffmpeg to run (default: ffmpeg on PATH);\n"
         "                             --discs runs the ffprobe beside it\n"
         "      --encoder-options=TEXT\n"
         "                             more ffmpeg options for the video, placed after\n"
         "                             its codec, split into words as a shell splits\n"
         "                             them (quotes, backslashes; nothing expanded)\n"
         "      --tries=N              the second passes at most, 1 to 99 (default 3)\n"
         "      --force-bitrate        encode a source whose own video is smaller than\n"
         "                             the plan's video bytes (refused otherwise)\n"
         "  -y, --overwrite            replace an existing OUTPUT\n";
}

}  // namespace

// Joins fixed text with the sections made by PlanTableOptions, EncodeOptions and ExitStatusLines.
// Each of these ends its last line itself, so the text after it starts on a new line, and blank
// lines between sections are written out in the fixed text.
std::string HelpText() {
  // Neighbouring literals are merged by the compiler, while "+" is needed only where a std::string
  // is joined; two literals with "+" between them would not compile. Defaults, percentages, kinds
  // of warning and the environment variable's name are typed here as plain text, so a change of
  // the variable in encode_run.cpp, for example, must be repeated here.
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
         "  -s, --size=MB              target size in MB (default 700); in plan mode\n"
         "                             also with a unit: 700MB, 700MiB, 4.7GB, 4GiB\n"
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
         "                             the kinds are listed with the exit statuses\n"
         "                             below); on an error the numbers not computed\n"
         "                             are null\n"
         "      --window-rules         read the inputs exactly as the window reads its\n"
         "                             fields (below)\n"
         "  -h, --help                 show this help and exit\n"
         "  -V, --version              show the version and exit\n"
         "\n"
         "Only one of --audio-bitrate, --audio-size and --audio-file may be given,\n"
         "outside plan mode.\n"
         "The size and audio numbers are decimal, with \".\" as well as the decimal\n"
         "separator, but not both in one number, and an exponent (1e3); none of them\n"
         "may be negative or above 1e15.\n"
         "Warnings go to stderr, every line starting with \"warning: \"; an error goes\n"
         "there as one line, \"error: \" and the option or file it comes from\n"
         "(\"error: --size: 'abc' is not a number\"). When stderr cannot be written,\n"
         "the report and the exit status stay the same.\n"
         "\n"
         "With --window-rules, --length takes H:M:S, each part read as the window's\n"
         "fields read their text (decimal, or hexadecimal after $, x or 0x; a text\n"
         "that is no whole number counts as 0; not wrapped at the fields' bounds);\n"
         "numbers take only the decimal separator; a zero length becomes 1:30:00\n"
         "with a warning; and warnings leave the exit status 0. The report is then\n"
         "the window's for every input.\n"
         "\n"
         "Plan mode (--container or --media) plans a file that fits a disc: the\n"
         "disc's capacity less its file system, the audio tracks, the extra files\n"
         "and the container's overhead per packet leave the video's bytes, and the\n"
         "bitrate is given in the encoder's unit, kbit/s of 1000 bits (ffmpeg -b:v,\n"
         "x264 --bitrate), rounded down. The encoders' margin is kept back too:\n"
         "what two passes of --video-codec at --preset, and --audio-codec at a\n"
         "bitrate, were measured to make beyond the bitrate asked, more for short\n"
         "films. One pass misses by more (x264: +7 %) and is not planned for;\n"
         "where the margin is not known, a warning says so. The report's kbit is\n"
         "1024 bits.\n"
         "Sizes are in bytes. --size takes a unit: B; kB or KB, MB, GB, TB (powers\n"
         "of 1000); KiB, MiB, GiB, TiB or K, M, G, T (powers of 1024). A bare\n"
         "number is MiB (2^20 bytes), as the report's MB; --audio-size is MiB;\n"
         "--audio-bitrate is the encoder's kbit/s. Each --audio-bitrate,\n"
         "--audio-size and --audio-file is one track (without any: one 128 kbit/s\n"
         "track, or the source's).\n" +
         PlanTableOptions() +
         "      --extra-file=PATH      a file muxed as well (subtitles, chapters);\n"
         "                             may be given several times\n"
         "      --source=FILE          the length, frame rate and audio tracks of the\n"
         "                             film, read from its headers and index;\n"
         "                             --length, --fps and audio options win\n"
         "      --check=FILE           check finished files, one a disc, against\n"
         "                             --media (with --discs) or --size: each against\n"
         "                             one disc, the sum against the target; more\n"
         "                             files may follow as arguments; exit 3 when\n"
         "                             anything is over\n"
         "With -B a plan prints only the bitrate (not with --check). --json prints\n"
         "length_s, fps and plan (target_bytes, filesystem_bytes, audio_bytes, one a\n"
         "track, extra_bytes, overhead_bytes, margin_bytes, video_bytes,\n"
         "encoder_bitrate_kbps), or\n"
         "check (files and total: size_bytes, usable_bytes, fits, left_bytes,\n"
         "left_percent, and per file path, overhead_bytes and corrected_bitrate_kbps,\n"
         "null where the file's index does not tell), with warnings (kinds no-room,\n"
         "packets-assumed, margin-unknown, size-per-disc) and error (kind film for a\n"
         "file that cannot be read as a film, or that is no whole film: damaged, cut\n"
         "short or without a video stream). The corrected bitrate is the one the\n"
         "file was made at (x264 and x265 write it into the stream; else its video's\n"
         "average) times what its video may take over what it has.\n"
         "\n"
         "Encoding (--encode) makes the planned file with Debian's ffmpeg in two\n"
         "passes at the bitrate of the plan's video before its margin (the encode\n"
         "measures what it makes instead): the first pass once, its statistics\n"
         "kept for every second pass. The file made is checked as --check checks\n"
         "it; while it is over its target or fills less than 99.5 % of it, the\n"
         "second pass runs again at the corrected bitrate for 99.9 % of the target,\n"
         "up to --tries (with several discs, each but the last counted as full).\n"
         "Only a file that fits takes OUTPUT's name: the passes write a temporary\n"
         "file beside it. One-pass encoding is not planned for: it lands well above\n"
         "the bitrate asked.\n" +
         EncodeOptions() +
         "Each -b is a track encoded from the source's audio tracks in their order\n"
         "(with --audio-codec), each -f a file muxed as it is; without either the\n"
         "source's tracks are copied. --extra-file files go in as subtitle tracks\n"
         "(mkv, mp4). A source whose video is smaller than the plan's is refused\n"
         "unless --force-bitrate. On a terminal one line of progress is kept up to\n"
         "date on stderr, elsewhere one line a step; with --json one JSON object a\n"
         "line for each event (kinds pass, progress, mux, split, check and done),\n"
         "the last line the plan, the check of the files made and encode (tries,\n"
         "kept_try, bitrate_kbps, files), with the warning kind no-fit and the error\n"
         "kinds program, file (also for a folder that fills up), interrupted and\n"
         "terminated. SIGINT and SIGTERM end ffmpeg and remove the encode's files.\n"
         "\n" +
         ExitStatusLines() +
         "\n"
         "Environment:\n"
         "  TOVRATE_TEST_FIRST_BITRATE_FACTOR\n"
         "                             for tests only: scales the bitrate of\n"
         "                             --encode's first second pass, so that a test\n"
         "                             can make a first try that is over\n";
}

// TOVRATE_VERSION must be a string literal, since it is merged with the literals on both sides of
// it by standing next to them; a bare number would not compile. The notice follows on a new line
// and is made a std::string so that "+" can join it. No line end is added after it.
std::string VersionText() {
  return "tovrate-calc " TOVRATE_VERSION "\n" + std::string(kLicenceNotice);
}

}  // namespace tovrate::cli
