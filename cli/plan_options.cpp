// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include "cli/plan_options.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "cli/plan_names.h"
#include "plan/audio_codec.h"
#include "plan/video_encoder.h"

namespace tovrate::cli {

namespace {

// Refuses `muxer` for the container given, or without one when the muxer
// does not write every container.
void CheckMuxerWrites(const plan::Muxer& muxer, const std::optional<plan::Container>& given) {
  // Also feeds the error below, so that it can list the containers to choose from.
  const std::vector<plan::Container> written = plan::ContainersWrittenBy(muxer.name);
  // With a container, the muxer writes it if it has an overhead entry for it. Without one, the
  // container is still open, so only a muxer that writes as many containers as the table has is
  // accepted.
  const bool writes = given ? given->OverheadBy(muxer.name).has_value()
                            : written.size() == plan::Containers().size();
  if (!writes) {
    throw UsageError("--muxer: " + std::string(muxer.name) + " needs --container " +
                     Names(std::span<const plan::Container>(written), " or "));
  }
}

// A whole number from 1 to 99, for `option`.
std::int64_t CheckedCount(const std::string& option, const std::string& text) {
  // The length test comes before std::stoll, so the number can neither overflow nor fail to parse.
  // The digit test also refuses signs, spaces and points. "07" passes and gives 7; "0" and "00"
  // are refused by name because the range starts at 1.
  if (text.empty() || text.size() > 2 ||
      text.find_first_not_of("0123456789") != std::string::npos || text == "0" || text == "00") {
    throw UsageError(option + ": '" + text + "' is not a whole number from 1 to 99");
  }
  return std::stoll(text);
}

// The container that a file name's extension names, in any case, or none.
std::optional<plan::Container> ContainerOfName(std::string_view path) {
  // Only the part after the last slash counts, so the dot in "films.mkv/out" names no container.
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  // A dot in front marks a hidden file, not an extension: ".mkv" gives none, while "a.b.mkv" gives
  // "mkv".
  if (dot == std::string_view::npos || dot == 0) {
    return std::nullopt;
  }
  std::string extension(name.substr(dot + 1));
  // Lower case makes "Film.MKV" match "mkv". The lambda takes unsigned char because std::tolower
  // is undefined for negative values, which bytes of UTF-8 names can be as plain char.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const plan::Container& container : plan::Containers()) {
    if (container.extension == extension) {
      return container;
    }
  }
  return std::nullopt;
}

// --encode's options into `options.encode`; the container from OUTPUT's
// name where none is given.
void CheckEncodeArguments(const PlanArguments& arguments, bool bitrate_only, PlanOptions& options) {
  // Filled on the side and stored only at the end, so Encoding() turns true only once every check
  // here has passed.
  EncodeOptions encode;
  encode.output = *arguments.encode;
  // Comes before the container's check: under --check no container is taken from OUTPUT's name,
  // and the error would otherwise ask for one.
  if (options.Checking()) {
    throw UsageError("--encode: does not go with --check");
  }
  if (bitrate_only) {
    throw UsageError("--bitrate-only: does not go with --encode");
  }
  if (!options.source) {
    throw UsageError("--encode: needs --source FILM, the film to encode");
  }
  // Reached when --container is absent and OUTPUT's extension is in no row of the table; an
  // unknown --container was refused earlier.
  if (!options.container) {
    std::string endings;
    for (const plan::Container& container : plan::Containers()) {
      endings += (endings.empty() ? "." : ", .") + std::string(container.extension);
    }
    throw UsageError("--encode: give --container, or an OUTPUT ending in " + endings);
  }
  // Without --ffmpeg the default from EncodeOptions stays.
  if (arguments.ffmpeg) {
    if (arguments.ffmpeg->empty()) {
      throw UsageError("--ffmpeg: no program given");
    }
    encode.ffmpeg = *arguments.ffmpeg;
  }
  encode.encoder_options = arguments.encoder_options.value_or("");
  if (arguments.tries) {
    // At most 99, so the cast to int loses nothing. Without --tries the default of 3 stays.
    encode.tries = static_cast<int>(CheckedCount("--tries", *arguments.tries));
  }
  encode.force_bitrate = arguments.force_bitrate;
  encode.overwrite = arguments.overwrite;
  // A size alone says neither which audio to encode nor which file to take, so an encode cannot
  // use such a track.
  for (const AudioTrackOption& track : options.audio) {
    if (track.kind == AudioTrackOption::Kind::kSize) {
      throw UsageError(
          "--audio-size: does not go with --encode; give a track's bitrate (-b) to encode "
          "the source's audio, or its file (-f)");
    }
  }
  options.encode = encode;
}

// The preset of --video-codec's encoder: --preset's, else the default,
// or none for an encoder that has none (refusing --preset for it).
void CheckPreset(const std::optional<std::string>& given, PlanOptions& options) {
  // Dereferenced without a test: options.video_encoder is either its default or a name the table
  // returned, so set it before this call.
  const auto encoder = plan::FindVideoEncoder(options.video_encoder);
  if (encoder->presets.empty()) {
    if (given) {
      throw UsageError("--preset: " + options.video_encoder +
                       " has no preset; --preset goes with x264 and x265");
    }
    // Drops the default "medium", which MarginOf would otherwise put after the encoder's name.
    options.preset.clear();
    return;
  }
  const std::string preset = given.value_or(std::string(plan::kDefaultPreset));
  // The default goes through the same test as a given preset, so it too must be in the encoder's
  // list.
  if (std::find(encoder->presets.begin(), encoder->presets.end(), preset) ==
      encoder->presets.end()) {
    std::string names;
    for (const std::string_view name : encoder->presets) {
      names += (names.empty() ? "" : ", ") + std::string(name);
    }
    throw UsageError("--preset: unknown preset '" + preset + "' of " + options.video_encoder +
                     " (" + names + ")");
  }
  options.preset = preset;
}

}  // namespace

// Expects `options` to hold already what needs no lookup: the source, the check files, the audio
// tracks and size_given. First each value is looked up and stored, then the combinations are
// checked, because Planning() and Checking() depend on the container and medium stored here. The
// first problem throws and leaves `options` partly filled.
void CheckPlanArguments(const PlanArguments& arguments, bool window_rules, bool bitrate_only,
                        PlanOptions& options) {
  if (arguments.media) {
    options.medium = plan::FindMedium(*arguments.media);
    if (!options.medium) {
      throw UsageError("--media: unknown medium '" + *arguments.media + "' (" +
                       Names(plan::Media()) + ")");
    }
  }
  if (arguments.container) {
    options.container = plan::FindContainer(*arguments.container);
    if (!options.container) {
      throw UsageError("--container: unknown container '" + *arguments.container + "' (" +
                       Names(plan::Containers()) + ")");
    }
  }
  // A container found here also makes Planning() true, so --encode with "film.mkv" becomes a plan
  // without --container. An extension that names none leaves it empty for CheckEncodeArguments to
  // refuse.
  if (arguments.encode && !arguments.container && !options.Checking()) {
    // The muxer's check below needs it.
    options.container = ContainerOfName(*arguments.encode);
  }
  if (arguments.muxer) {
    options.muxer = plan::FindMuxer(*arguments.muxer);
    if (!options.muxer) {
      throw UsageError("--muxer: unknown muxer '" + *arguments.muxer + "' (" +
                       Names(plan::Muxers()) + ")");
    }
    CheckMuxerWrites(*options.muxer, options.container);
  } else if (options.container) {
    // The first writer listed is the default, so each container in the table needs at least one
    // writer.
    options.muxer = plan::FindMuxer(options.container->writers.front().muxer);
  }
  if (arguments.discs) {
    options.discs = CheckedCount("--discs", *arguments.discs);
  }
  if (arguments.fps) {
    options.frame_rate = plan::ParseFrameRate(*arguments.fps);
    if (!options.frame_rate) {
      throw UsageError("--fps: '" + *arguments.fps +
                       "' is not a frame rate (25, 23.976, 30000/1001)");
    }
  }
  if (arguments.audio_codec) {
    const auto codec = plan::FindAudioCodec(*arguments.audio_codec);
    if (!codec) {
      throw UsageError("--audio-codec: unknown codec '" + *arguments.audio_codec + "' (" +
                       Names(plan::AudioCodecs()) + ")");
    }
    // Set together with the codec's name, so that packet counts and margin belong to the same
    // codec. Without --audio-codec both keep their AAC defaults.
    options.samples_per_packet = codec->samples_per_packet;
    options.audio_codec = codec->name;
  }
  if (arguments.video_codec) {
    const auto encoder = plan::FindVideoEncoder(*arguments.video_codec);
    if (!encoder) {
      throw UsageError("--video-codec: unknown encoder '" + *arguments.video_codec + "' (" +
                       Names(plan::VideoEncoders()) + ")");
    }
    options.video_encoder = encoder->name;
  }
  // Runs after --video-codec is settled, and also when neither option is given, so that the preset
  // always belongs to the encoder.
  CheckPreset(arguments.preset, options);
  if (arguments.encode) {
    CheckEncodeArguments(arguments, bitrate_only, options);
  } else if (!arguments.encode_only.empty()) {
    // Names the first such option given; the others would need --encode just the same.
    throw UsageError(arguments.encode_only.front() + ": needs --encode");
  }

  // Asked before Planning(), which is false as soon as there are files to check, even with
  // --media.
  if (options.Checking()) {
    if (!options.medium && !options.size_given) {
      throw UsageError("--check: needs --media or --size");
    }
    if (bitrate_only) {
      throw UsageError("--bitrate-only: does not go with --check");
    }
  } else if (!options.Planning()) {
    if (!arguments.plan_only.empty()) {
      throw UsageError(arguments.plan_only.front() + ": needs --container or --media");
    }
    // Neither a plan nor a check: the plain calculation goes with --window-rules, so the refusals
    // below must not be reached.
    return;
  } else if (!options.frame_rate && !options.source) {
    throw UsageError("--fps: a plan needs the frame rate, or --source");
  }
  // Only a plan or a check gets this far, which is why the message needs to tell just these two
  // apart.
  if (window_rules) {
    throw UsageError(std::string("--window-rules: does not go with ") +
                     (options.Checking() ? "--check" : "a plan"));
  }
  // Both would set the target, so only one may be given.
  if (options.medium && options.size_given) {
    throw UsageError("--size: does not go with --media");
  }
}

}  // namespace tovrate::cli
