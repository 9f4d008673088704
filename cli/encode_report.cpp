// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/encode_report.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "cli/console.h"

namespace tovrate::cli {

namespace {

using Json = nlohmann::ordered_json;

// std::to_chars takes no notice of the locale, so the separator is a point whatever the user's
// settings: 12.34 with one decimal gives "12.3".
std::string Fixed(double value, int decimals) {
  char text[64];
  const auto result =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return std::string(text, result.ptr);
}

// H:MM:SS or M:SS.
std::string Clock(double seconds) {
  // A fraction rounds up before the split, so the carry reaches minutes and hours: 59.2 gives
  // "1:00" and 3725.3 gives "1:02:06". Negative values count as zero.
  const auto whole = static_cast<long long>(std::ceil(std::max(seconds, 0.0)));
  const long long hours = whole / 3600;
  const long long minutes = whole / 60 % 60;
  const long long rest = whole % 60;
  // Pads to two digits. The leading unit is written without it, so five seconds read "0:05".
  const auto two = [](long long value) { return (value < 10 ? "0" : "") + std::to_string(value); };
  return (hours > 0 ? std::to_string(hours) + ":" + two(minutes) : std::to_string(minutes)) + ":" +
         two(rest);
}

std::string Bytes(std::int64_t bytes) {
  return std::to_string(bytes) + " bytes";
}

// The size becomes a double before the multiplication by 100, so large files cannot overflow the
// 64-bit integer. A part with no usable bytes gives 0 instead of a division by zero; 4500 of 5000
// bytes give 90.
double FillPercent(const encode::PartResult& part) {
  return part.usable_bytes > 0
             ? static_cast<double>(part.size_bytes) * 100 / static_cast<double>(part.usable_bytes)
             : 0;
}

// The JSON spelling of a reason; ReasonText holds the wording for people, and a new reason needs
// an entry in both. The last case leaves the switch for the final return, so every path returns a
// value without a default label.
std::string_view ReasonName(encode::StopReason reason) {
  switch (reason) {
    case encode::StopReason::kNone:
      return "";
    case encode::StopReason::kTriesUsedUp:
      return "tries-used-up";
    case encode::StopReason::kNoBetter:
      return "no-better";
    case encode::StopReason::kNoRoom:
      return "no-room";
    case encode::StopReason::kNoVideo:
      break;
  }
  return "no-video";
}

std::string ReasonText(encode::StopReason reason) {
  switch (reason) {
    case encode::StopReason::kNone:
      return "";
    case encode::StopReason::kTriesUsedUp:
      return "the tries are used up";
    case encode::StopReason::kNoBetter:
      return "a correction would not make it fuller";
    case encode::StopReason::kNoRoom:
      return "the rest of the file leaves the video no room";
    case encode::StopReason::kNoVideo:
      break;
  }
  return "the file has no video to correct from";
}

std::string_view StepName(encode::TryStep step) {
  switch (step) {
    case encode::TryStep::kKeep:
      return "keep";
    case encode::TryStep::kRetry:
      return "retry";
    case encode::TryStep::kStop:
      break;
  }
  return "stop";
}

// A missing value becomes null, so the key stays in the event and its readers find the same set of
// keys each time.
Json Optional(const std::optional<double>& value) {
  return value ? Json(*value) : Json(nullptr);
}

}  // namespace

// The first pass is the one step whose line names no try; the others start with "try N: ".
std::string StepText(const encode::Step& step) {
  const std::string kbps = " at " + std::to_string(step.bitrate_kbps) + " kbit/s";
  const std::string attempt = "try " + std::to_string(step.try_number) + ": ";
  switch (step.kind) {
    case encode::StepKind::kFirstPass:
      return "pass 1" + kbps;
    case encode::StepKind::kSecondPass:
      return attempt + "pass 2" + kbps;
    case encode::StepKind::kMux:
      return attempt + "muxing with mkvmerge";
    case encode::StepKind::kSplit:
      break;
  }
  return attempt + "cutting at key frames into one file a disc";
}

// An unknown percentage shows as "...", while an unknown speed or remaining time is left out. A
// full text reads "try 2, pass 2: 41.5 %, 3.20x, 1:02:06 left".
std::string ProgressText(const encode::Step& step, const encode::ProgressSnapshot& snapshot) {
  std::string text = step.kind == encode::StepKind::kFirstPass
                         ? "pass 1"
                         : "try " + std::to_string(step.try_number) + ", pass 2";
  text += ": " + (snapshot.percent ? Fixed(*snapshot.percent, 1) + " %" : std::string("..."));
  if (snapshot.speed) {
    text += ", " + Fixed(*snapshot.speed, 2) + "x";
  }
  if (snapshot.seconds_left) {
    text += ", " + Clock(*snapshot.seconds_left) + " left";
  }
  return text;
}

// While a progress text stands on the terminal line, the carriage return and the erase sequence
// remove it first, so the message takes its place. The flag is cleared even after a failed write.
void EncodePrinter::Line(const std::string& text) {
  try {
    Write(Stream::kErr, (progress_shown_ ? "\r\x1b[K" : "") + text + "\n");
  } catch (const ConsoleError&) {
    // The messages are lost, the encode goes on.
  }
  progress_shown_ = false;
}

// An indent of -1 makes dump() write compact JSON, in which line breaks inside strings are
// escaped, so each event takes exactly one line of stdout.
void EncodePrinter::Event(const nlohmann::ordered_json& event) {
  try {
    // A path that is no UTF-8 gets replacement characters, as in the last
    // line.
    Write(Stream::kOut, event.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n");
  } catch (const ConsoleError&) {
    // The last line's write tells the failure and sets the status.
  }
}

void EncodePrinter::OnStep(const encode::Step& step) {
  if (form_ != Form::kJson) {
    Line(StepText(step));
    return;
  }
  // An ordered_json object keeps its keys in the order written here, so reordering the entries
  // changes the output.
  Json event;
  switch (step.kind) {
    case encode::StepKind::kFirstPass:
    case encode::StepKind::kSecondPass:
      // A try number of 0 is written as null, not as a number.
      event = {{"event", "pass"},
               {"pass", step.kind == encode::StepKind::kFirstPass ? 1 : 2},
               {"try", step.try_number == 0 ? Json(nullptr) : Json(step.try_number)},
               {"bitrate_kbps", step.bitrate_kbps}};
      break;
    case encode::StepKind::kMux:
      event = {{"event", "mux"}, {"try", step.try_number}, {"muxer", "mkvmerge"}};
      break;
    case encode::StepKind::kSplit:
      event = {{"event", "split"}, {"try", step.try_number}};
      break;
  }
  Event(event);
}

// Plain lines get no progress at all, the terminal rewrites one line in place, and JSON gets one
// event per snapshot.
void EncodePrinter::OnProgress(const encode::Step& step, const encode::ProgressSnapshot& snapshot) {
  if (form_ == Form::kLines) {
    return;
  }
  if (form_ == Form::kTerminal) {
    try {
      // No newline follows, so the next call starts over on the same line. The erase comes after
      // the text so that a shorter text leaves no tail of a longer one. The flag is set only once
      // the write has succeeded, and tells Line and EndProgress that there is something to remove.
      Write(Stream::kErr, "\r" + ProgressText(step, snapshot) + "\x1b[K");
      progress_shown_ = true;
    } catch (const ConsoleError&) {
    }
    return;
  }
  const Json event = {{"event", "progress"},
                      {"pass", step.kind == encode::StepKind::kFirstPass ? 1 : 2},
                      {"try", step.try_number == 0 ? Json(nullptr) : Json(step.try_number)},
                      {"percent", Optional(snapshot.percent)},
                      {"speed", Optional(snapshot.speed)},
                      {"seconds_left", Optional(snapshot.seconds_left)},
                      {"ended", snapshot.ended}};
  Event(event);
}

// JSON gets the whole check as one event; the other forms get one line per part and then one for
// the decision.
void EncodePrinter::OnTry(const encode::TryResult& result) {
  const encode::TryDecision& decision = result.decision;
  if (form_ == Form::kJson) {
    Json files = Json::array();
    for (const encode::PartResult& part : result.parts) {
      // left_bytes goes negative for a part that is too large: 1200 bytes with 1000 usable give
      // -200.
      files.push_back({{"path", part.output},
                       {"size_bytes", part.size_bytes},
                       {"usable_bytes", part.usable_bytes},
                       {"fits", part.Fits()},
                       {"left_bytes", part.usable_bytes - part.size_bytes},
                       {"fill_percent", FillPercent(part)}});
    }
    // The next bitrate is filled in only for a retry and the reason only for a stop; otherwise
    // they are null, so a value that does not apply to the decision is not reported.
    const Json event = {
        {"event", "check"},
        {"try", result.try_number},
        {"bitrate_kbps", result.bitrate_kbps},
        {"video_payload_bytes", result.video_payload_bytes},
        {"files", files},
        {"fits", decision.fits},
        {"good_enough", decision.good_enough},
        {"next", StepName(decision.step)},
        {"next_bitrate_kbps", decision.step == encode::TryStep::kRetry
                                  ? Json(decision.next_bitrate_kbps)
                                  : Json(nullptr)},
        {"reason", decision.step == encode::TryStep::kStop ? Json(ReasonName(decision.reason))
                                                           : Json(nullptr)}};
    Event(event);
    return;
  }
  const std::string attempt = "try " + std::to_string(result.try_number) + ": ";
  for (const encode::PartResult& part : result.parts) {
    // Zero bytes left still reads as "fits"; below zero the sign is turned for the message, so
    // -200 becomes "over by 200 bytes".
    const std::int64_t left = part.usable_bytes - part.size_bytes;
    Line(attempt + part.output + ": " + Bytes(part.size_bytes) + " of " + Bytes(part.usable_bytes) +
         ", " +
         (left >= 0 ? "fits, " + Fixed(FillPercent(part), 2) + " % full"
                    : "over by " + Bytes(-left)));
  }
  switch (decision.step) {
    case encode::TryStep::kKeep:
      Line(attempt + "kept");
      break;
    case encode::TryStep::kRetry:
      Line(attempt + "again at " + std::to_string(decision.next_bitrate_kbps) + " kbit/s");
      break;
    case encode::TryStep::kStop:
      Line(attempt + "no further try: " + ReasonText(decision.reason));
      break;
  }
}

// Only JSON reports the result here; the other forms just have a leftover progress text removed.
void EncodePrinter::Done(const encode::EncodeResult& result) {
  if (form_ != Form::kJson) {
    EndProgress();
    return;
  }
  Json files = Json::array();
  // front() on an empty vector is undefined, so a result without tries leaves the list empty.
  if (!result.tries.empty()) {
    for (const encode::PartResult& part : result.tries.front().parts) {
      files.push_back(part.output);
    }
  }
  // result.kept is an index into result.tries, not a try number: an index of 1 selects the second
  // entry, and that entry's own try_number is written. Without a kept try, kept_try is null and
  // files is empty, whatever was collected above.
  const Json event = {
      {"event", "done"},
      {"fits", result.kept.has_value()},
      {"tries", result.tries.size()},
      {"kept_try", result.kept ? Json(result.tries[*result.kept].try_number) : Json(nullptr)},
      {"files", result.kept ? files : Json::array()}};
  Event(event);
}

// Erases the progress text without writing a line. As the flag is cleared even when the write
// fails, a second call does nothing.
void EncodePrinter::EndProgress() {
  if (progress_shown_) {
    try {
      Write(Stream::kErr, "\r\x1b[K");
    } catch (const ConsoleError&) {
    }
    progress_shown_ = false;
  }
}

}  // namespace tovrate::cli
