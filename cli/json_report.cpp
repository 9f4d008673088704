// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/json_report.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "base/number_text.h"
#include "calc/calc_texts.h"
#include "cli/json_line.h"
#include "cli/kind_names.h"

namespace tovrate::cli {

namespace {

using Json = nlohmann::ordered_json;

// The value of the report line that starts with `label`, or null.
Json LineValue(const Outcome& outcome, std::string_view label) {
  for (const std::string& line : outcome.report_lines) {
    if (line.starts_with(label)) {
      return static_cast<double>(TextToNumber(std::string_view(line).substr(label.size())));
    }
  }
  return nullptr;
}

// The bitrate is a whole number; as a JSON integer while it fits one.
Json BitrateValue(const Outcome& outcome) {
  Json value = LineValue(outcome, kBitrateLabel);
  if (value.is_number() && std::fabs(value.get<double>()) < 9.2e18) {
    return static_cast<std::int64_t>(value.get<double>());
  }
  return value;
}

}  // namespace

std::string JsonReport(const Outcome& outcome) {
  Json object;
  object["length_s"] = LineValue(outcome, kLengthLabel);
  object["total_mb"] = LineValue(outcome, kTotalSizeLabel);
  object["audio_mb"] = LineValue(outcome, kAudioSizeLabel);
  object["video_mb"] = LineValue(outcome, kVideoSizeLabel);
  object["bitrate_kbps"] = BitrateValue(outcome);
  object["report"] = outcome.report_lines;
  return JsonLine(std::move(object), outcome);
}

std::string JsonLine(nlohmann::ordered_json object, const Outcome& outcome) {
  object["warnings"] = Json::array();
  for (const Warning& warning : outcome.warnings) {
    object["warnings"].push_back({{"kind", KindName(warning.kind)}, {"text", warning.text}});
  }
  object["error"] = nullptr;
  if (outcome.error) {
    object["error"] = {{"kind", KindName(outcome.error->kind)},
                       {"message", outcome.error->message}};
  }
  // Every text is valid UTF-8 by then; should one not be, a replacement
  // character stands for its bad bytes rather than the output failing.
  return object.dump(-1, ' ', false, Json::error_handler_t::replace) + '\n';
}

}  // namespace tovrate::cli
