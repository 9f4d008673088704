// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/plan_report.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <utility>

#include "cli/json_line.h"
#include "cli/kind_names.h"

namespace tovrate::cli {

namespace {

using Json = nlohmann::ordered_json;

std::string Bytes(std::int64_t bytes) {
  return std::to_string(bytes) + " bytes";
}

// A percentage with two decimals and ".", whatever the locale.
std::string Percent(double value) {
  // std::to_chars adds no terminating NUL; result.ptr marks the end. `value` is already in percent
  // and is not scaled.
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
  return std::string(text, result.ptr) + " %";
}

// The shortest text that reads back as the same double: 5400.0 becomes "5400 s", without trailing
// zeros.
std::string Seconds(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr) + " s";
}

// Kept as a fraction because rates such as 30000/1001 have no exact decimal; 25 frames/s reads
// "25/1".
std::string RateText(plan::FrameRate rate) {
  return std::to_string(rate.frames) + "/" + std::to_string(rate.seconds);
}

// Values start at column 22, counted from 0, with at least one space after the colon. "video:" is
// padded from 6 to 22 characters; the longest fixed label, "  container overhead:", has 21 and
// gets just one space. The line is never cut, since the new size is larger than the old one.
std::string Line(const std::string& label, const std::string& value) {
  std::string line = label + ":";
  line.resize(std::max<std::size_t>(line.size() + 1, 22), ' ');
  return line + value + '\n';
}

// When over, the byte count is negated so that "over by" is followed by a positive number, while
// the percentage is written as LeftPercent gives it.
std::string Standing(const plan::FileStanding& standing) {
  if (standing.Fits()) {
    return "fits, " + Bytes(standing.LeftBytes()) + " left (" + Percent(standing.LeftPercent()) +
           ")";
  }
  return "over by " + Bytes(-standing.LeftBytes()) + " (" + Percent(standing.LeftPercent()) + ")";
}

// The lines go from the target through what is taken off it to what the video gets, so a reader
// can follow the sum downwards.
std::string PlanLines(const PlanOutcome& result) {
  const plan::FilmPlan& plan = result.plan;
  std::string text = Line("length", Seconds(result.length_seconds));
  text += Line("frame rate", RateText(result.frame_rate) + " frames/s");
  // The parentheses are left out when the target has no description.
  text += Line("target", Bytes(plan.target_bytes) +
                             (result.target.empty() ? "" : " (" + result.target + ")"));
  text += Line("file system", Bytes(plan.filesystem_bytes));
  // Tracks are numbered from 1 in the order of the plan's vector; a plan without audio has no such
  // line.
  for (std::size_t i = 0; i < plan.audio_bytes.size(); ++i) {
    text += Line("audio " + std::to_string(i + 1), Bytes(plan.audio_bytes[i]));
  }
  text += Line("extra files", Bytes(plan.extra_bytes));
  text += Line("container overhead", Bytes(plan.overhead_bytes) + " (" + result.container + ")");
  text += Line("encoder margin", Bytes(plan.MarginBytes()) + " (" + result.margin + ")");
  text += Line("video", Bytes(plan.video_bytes));
  text += Line("video bitrate", std::to_string(plan.encoder_bitrate_kbps) +
                                    " kbit/s (1 kbit = 1000 bits, as encoders count)");
  return text;
}

std::string CheckLines(const CheckOutcome& check) {
  std::string text;
  for (const CheckedFile& file : check.files) {
    text += Line("file", file.path);
    text += Line("  size", Bytes(file.standing.size_bytes));
    text += Line("  usable", Bytes(file.standing.usable_bytes));
    text += Line("  result", Standing(file.standing));
    // These two lines appear only where there is a value; the JSON form writes null instead.
    if (file.overhead_bytes) {
      text += Line("  container overhead", Bytes(*file.overhead_bytes));
    }
    if (file.corrected_bitrate_kbps) {
      text += Line("  corrected bitrate",
                   std::to_string(*file.corrected_bitrate_kbps) +
                       " kbit/s (1000 bits) would fill the disc in a second encode");
    }
  }
  // The total can be over although each file fits, so it gets a verdict of its own.
  text += Line("all files", Bytes(check.whole.size_bytes) + " of " +
                                Bytes(check.whole.usable_bytes) + ": " + Standing(check.whole));
  return text;
}

std::string EncodeLines(const EncodeSummary& encode) {
  std::string text = Line("tries", std::to_string(encode.tries));
  // The bitrate is written only with a kept try; otherwise it is that of the last try, which made
  // nothing to keep.
  if (encode.kept_try) {
    text += Line("kept", "try " + std::to_string(*encode.kept_try) + " at " +
                             std::to_string(encode.bitrate_kbps) + " kbit/s");
  } else {
    text += Line("kept", "nothing: no try fits");
  }
  return text;
}

// Null rather than a missing key, so that each file's entry has the same keys.
Json Optional(const std::optional<std::int64_t>& value) {
  return value ? Json(*value) : Json(nullptr);
}

// nlohmann::json turns a braced list of pairs that start with strings into an object, and the
// ordered type keeps them as listed.
Json StandingJson(const plan::FileStanding& standing) {
  return {{"size_bytes", standing.size_bytes},
          {"usable_bytes", standing.usable_bytes},
          {"fits", standing.Fits()},
          {"left_bytes", standing.LeftBytes()},
          {"left_percent", standing.LeftPercent()}};
}

}  // namespace

// With a plan, --bitrate-only gives the bare number and a newline, so that a script can read it
// directly. After an error that left no plan, it falls through and the text stays empty.
std::string PlanText(const Outcome& outcome, bool bitrate_only) {
  if (outcome.plan && bitrate_only) {
    return std::to_string(outcome.plan->plan.encoder_bitrate_kbps) + '\n';
  }
  std::string text;
  if (outcome.plan) {
    text += PlanLines(*outcome.plan);
  }
  if (outcome.encode) {
    text += EncodeLines(*outcome.encode);
  }
  if (outcome.check) {
    text += CheckLines(*outcome.check);
  }
  return text;
}

// The two flags decide which keys are there, `outcome` what they hold. A run that failed early
// still gives its mode's keys, with null for what was not reached.
std::string PlanJson(const Outcome& outcome, bool checking, bool encoding) {
  Json object;
  if (!checking) {
    // Setting null first also fixes the place: ordered_json keeps a key where it was first
    // inserted when its value is replaced below.
    object["length_s"] = nullptr;
    object["fps"] = nullptr;
    object["plan"] = nullptr;
    if (outcome.plan) {
      const plan::FilmPlan& plan = outcome.plan->plan;
      object["length_s"] = outcome.plan->length_seconds;
      object["fps"] = RateText(outcome.plan->frame_rate);
      object["plan"] = {{"target_bytes", plan.target_bytes},
                        {"filesystem_bytes", plan.filesystem_bytes},
                        {"audio_bytes", plan.audio_bytes},
                        {"extra_bytes", plan.extra_bytes},
                        {"overhead_bytes", plan.overhead_bytes},
                        {"margin_bytes", plan.MarginBytes()},
                        {"video_bytes", plan.video_bytes},
                        {"encoder_bitrate_kbps", plan.encoder_bitrate_kbps}};
    }
  }
  // An encode reports the check of its files as well, so it has this key next to the plan's.
  if (checking || encoding) {
    object["check"] = nullptr;
  }
  if (outcome.check) {
    // An explicit array, so that an empty list is written as [] and not as null.
    Json files = Json::array();
    for (const CheckedFile& file : outcome.check->files) {
      // The double braces make this an object with one key; update() then adds the standing's keys
      // after the path.
      Json entry = {{"path", file.path}};
      entry.update(StandingJson(file.standing));
      entry["overhead_bytes"] = Optional(file.overhead_bytes);
      entry["corrected_bitrate_kbps"] = Optional(file.corrected_bitrate_kbps);
      files.push_back(entry);
    }
    object["check"] = {{"files", files}, {"total", StandingJson(outcome.check->whole)}};
  }
  if (encoding) {
    object["encode"] = nullptr;
  }
  if (outcome.encode) {
    const EncodeSummary& encode = *outcome.encode;
    // Without a kept try, kept_try is null and files is empty, whatever names the summary holds;
    // bitrate_kbps is then the last try's.
    object["encode"] = {{"tries", encode.tries},
                        {"kept_try", encode.kept_try ? Json(*encode.kept_try) : Json(nullptr)},
                        {"bitrate_kbps", encode.bitrate_kbps},
                        {"files", encode.kept_try ? Json(encode.files) : Json::array()}};
  }
  // `object` is moved from here, so this has to stay the last use of it.
  return JsonLine(std::move(object), outcome);
}

}  // namespace tovrate::cli
