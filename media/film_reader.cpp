// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The film reader module: a film's length, frame rate, audio streams and
// payloads from its headers and index through libavformat.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/audio_codec.h"
#include "reader/film_facts.h"
#include "reader/film_reader_abi.h"

namespace {

using tovrate::reader::AudioFacts;
using tovrate::reader::EFilmError;
using tovrate::reader::FilmFacts;
using tovrate::reader::FrameRate;

struct CloseInput {
  void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
using Input = std::unique_ptr<AVFormatContext, CloseInput>;

std::string ErrorText(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// AVI's idx1 and MP4's sample tables list every packet with its size;
// Matroska's cues only the key frames.
bool IndexListsEveryPacket(const AVFormatContext& context) {
  const std::string_view name = context.iformat->name;
  return name.starts_with("avi") || name.starts_with("mov");
}

std::optional<std::int64_t> IndexPayload(const AVStream& stream, std::int64_t& packets) {
  const int count = avformat_index_get_entries_count(&stream);
  if (count <= 0) {
    return std::nullopt;
  }
  std::int64_t bytes = 0;
  for (int i = 0; i < count; ++i) {
    bytes += avformat_index_get_entry(const_cast<AVStream*>(&stream), i)->size;
  }
  packets = count;
  return bytes;
}

// mkvmerge's statistics tags, "NUMBER_OF_BYTES" and its language forms.
std::optional<std::int64_t> Tag(const AVStream& stream, const char* name) {
  const AVDictionaryEntry* entry =
      av_dict_get(stream.metadata, name, nullptr, AV_DICT_IGNORE_SUFFIX);
  if (entry == nullptr || entry->value == nullptr || *entry->value == '\0') {
    return std::nullopt;
  }
  char* end = nullptr;
  const long long value = std::strtoll(entry->value, &end, 10);
  if (*end != '\0' || value < 0) {
    return std::nullopt;
  }
  return value;
}

// The exact payload of a stream, and its packets, where the file tells.
std::optional<std::int64_t> KnownPayload(const AVFormatContext& context, const AVStream& stream,
                                         std::int64_t& packets) {
  if (IndexListsEveryPacket(context)) {
    if (const auto bytes = IndexPayload(stream, packets)) {
      return bytes;
    }
  }
  const auto bytes = Tag(stream, "NUMBER_OF_BYTES");
  const auto frames = Tag(stream, "NUMBER_OF_FRAMES");
  if (bytes && frames) {
    packets = *frames;
    return bytes;
  }
  return std::nullopt;
}

// A length no film has (over three years, or none) is no length.
double Plausible(double seconds) {
  return seconds > 0 && seconds < 1e8 ? seconds : 0;
}

double ContainerSeconds(const AVFormatContext& context) {
  if (context.duration != AV_NOPTS_VALUE && context.duration > 0) {
    return Plausible(static_cast<double>(context.duration) / AV_TIME_BASE);
  }
  return 0;
}

double StreamSeconds(const AVFormatContext& context, const AVStream& stream) {
  if (stream.duration != AV_NOPTS_VALUE && stream.duration > 0 && stream.time_base.den > 0) {
    if (const double seconds =
            Plausible(static_cast<double>(stream.duration) * av_q2d(stream.time_base))) {
      return seconds;
    }
  }
  return ContainerSeconds(context);
}

// Samples in one packet where the stream does not say.
int SamplesPerPacket(const AVCodecParameters& codec) {
  if (codec.frame_size > 0) {
    return codec.frame_size;
  }
  const auto known = tovrate::plan::FindLibavAudioCodec(avcodec_get_name(codec.codec_id));
  return known ? static_cast<int>(known->samples_per_packet) : 1024;
}

// A stream's payload and packets as the file tells them: its index, its
// statistics, or the packets read one by one.
struct Payload {
  std::optional<std::int64_t> bytes;
  std::int64_t packets = 0;
};

AudioFacts Audio(const AVFormatContext& context, const AVStream& stream, const Payload& payload,
                 int number) {
  if (payload.bytes) {
    return {*payload.bytes, payload.packets};
  }
  const double seconds = StreamSeconds(context, stream);
  const AVCodecParameters& codec = *stream.codecpar;
  if (codec.bit_rate <= 0 || !(seconds > 0)) {
    throw EFilmError("the size of audio stream " + std::to_string(number) +
                     " is not in the file's headers");
  }
  const int rate = codec.sample_rate > 0 ? codec.sample_rate : 48000;
  const double bytes = std::ceil(static_cast<double>(codec.bit_rate) * seconds / 8);
  if (!(bytes < 9.0e18)) {
    throw EFilmError("audio stream " + std::to_string(number) + " is larger than any file");
  }
  return {static_cast<std::int64_t>(bytes),
          static_cast<std::int64_t>(std::ceil(seconds * rate / SamplesPerPacket(codec)))};
}

struct FreePacket {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

// Reads every packet, decoding none, for the streams whose payload is not
// known yet.
void CountPackets(AVFormatContext& context, std::vector<Payload>& payloads) {
  std::vector<Payload> counted(payloads.size(), Payload{0, 0});
  const std::unique_ptr<AVPacket, FreePacket> packet(av_packet_alloc());
  if (!packet) {
    throw EFilmError("out of memory");
  }
  int code = 0;
  while ((code = av_read_frame(&context, packet.get())) >= 0) {
    const auto index = static_cast<std::size_t>(packet->stream_index);
    if (index < counted.size()) {
      *counted[index].bytes += packet->size;
      ++counted[index].packets;
    }
    av_packet_unref(packet.get());
  }
  if (code != AVERROR_EOF) {
    throw EFilmError(ErrorText(code));
  }
  for (std::size_t i = 0; i < payloads.size(); ++i) {
    if (!payloads[i].bytes) {
      payloads[i] = counted[i];
    }
  }
}

// The stream's chunks and those of them that hold a frame: an AVI made by
// stream copy from a film with a finer time base has an empty chunk
// between its frames, which its average rate counts as frames.
// libavformat's AVI index leaves the empty chunks out, its frame count not.
struct Chunks {
  std::int64_t all = 0;
  std::int64_t frames = 0;
};

Chunks ChunksOf(const AVFormatContext& context, const AVStream& stream) {
  const int count = IndexListsEveryPacket(context) ? avformat_index_get_entries_count(&stream) : 0;
  Chunks chunks;
  for (int i = 0; i < count; ++i) {
    chunks.frames += avformat_index_get_entry(const_cast<AVStream*>(&stream), i)->size > 0 ? 1 : 0;
  }
  chunks.all = std::max<std::int64_t>(count, stream.nb_frames);
  return chunks;
}

bool Near(double rate, AVRational nominal, double tolerance) {
  return nominal.num > 0 && nominal.den > 0 && std::fabs(rate / av_q2d(nominal) - 1) < tolerance;
}

// The average rate, which counts the frames the file really has; the
// nominal rate where the two are within 0.1 % (the average of a file that
// was cut or joined is an odd fraction), or where the frames among the
// chunks are the nominal rate, give or take one chunk.
AVRational FrameRateOf(const AVFormatContext& context, const AVStream& stream) {
  const AVRational average = stream.avg_frame_rate;
  const AVRational nominal = stream.r_frame_rate;
  if (average.num <= 0 || average.den <= 0) {
    return nominal;
  }
  if (Near(av_q2d(average), nominal, 0.001)) {
    return nominal;
  }
  const Chunks chunks = ChunksOf(context, stream);
  if (chunks.frames > 0 && chunks.frames < chunks.all &&
      Near(av_q2d(average) * static_cast<double>(chunks.frames) / static_cast<double>(chunks.all),
           nominal, 0.001 + 1.0 / static_cast<double>(chunks.all))) {
    return nominal;
  }
  return average;
}

bool NeedsStreamInfo(const AVFormatContext& context) {
  if (context.duration == AV_NOPTS_VALUE || context.duration <= 0) {
    return true;
  }
  for (unsigned i = 0; i < context.nb_streams; ++i) {
    const AVStream& stream = *context.streams[i];
    if (stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO && stream.avg_frame_rate.num <= 0 &&
        stream.r_frame_rate.num <= 0) {
      return true;
    }
  }
  return false;
}

// The libraries' messages are not ours to print; formatting them costs as
// well (a message per sample of a large index).
void NoMessage(void*, int, const char*, va_list) {}

FilmFacts Read(const char* path, bool count_packets) {
  av_log_set_level(AV_LOG_QUIET);
  av_log_set_callback(NoMessage);
  AVFormatContext* opened = nullptr;
  AVDictionary* options = nullptr;
  av_dict_set(&options, "ignore_editlist", "1", 0);
  const int opened_code = avformat_open_input(&opened, path, nullptr, &options);
  av_dict_free(&options);
  if (const int code = opened_code; code < 0) {
    throw EFilmError(ErrorText(code));
  }
  const Input input(opened);
  AVFormatContext& context = *input;
  // Containers with full headers need no probing of packets.
  if (NeedsStreamInfo(context)) {
    if (const int code = avformat_find_stream_info(&context, nullptr); code < 0) {
      throw EFilmError(ErrorText(code));
    }
  }

  std::vector<Payload> payloads(context.nb_streams);
  bool audio_unknown = false;
  for (unsigned i = 0; i < context.nb_streams; ++i) {
    const AVStream& stream = *context.streams[i];
    payloads[i].bytes = KnownPayload(context, stream, payloads[i].packets);
    audio_unknown =
        audio_unknown || (!payloads[i].bytes && stream.codecpar->codec_type == AVMEDIA_TYPE_AUDIO);
  }
  if (count_packets && audio_unknown) {
    CountPackets(context, payloads);
  }

  FilmFacts facts;
  facts.length_seconds = ContainerSeconds(context);
  std::int64_t payload = 0;
  bool payload_known = context.nb_streams > 0;
  int audio_number = 0;
  for (unsigned i = 0; i < context.nb_streams; ++i) {
    const AVStream& stream = *context.streams[i];
    const AVMediaType type = stream.codecpar->codec_type;
    if (!(facts.length_seconds > 0)) {
      facts.length_seconds = std::max(facts.length_seconds, StreamSeconds(context, stream));
    }
    payload_known = payload_known && payloads[i].bytes.has_value();
    payload += payloads[i].bytes.value_or(0);
    if (type == AVMEDIA_TYPE_AUDIO) {
      facts.audio.push_back(Audio(context, stream, payloads[i], ++audio_number));
    } else if (type == AVMEDIA_TYPE_VIDEO && !facts.frame_rate &&
               (stream.disposition & AV_DISPOSITION_ATTACHED_PIC) == 0) {
      const AVRational rate = FrameRateOf(context, stream);
      if (rate.num > 0 && rate.den > 0) {
        facts.frame_rate = FrameRate{rate.num, rate.den};
      }
      facts.video_payload_bytes = payloads[i].bytes;
    }
  }
  if (payload_known) {
    facts.payload_bytes = payload;
  }
  return facts;
}

// A film with more audio streams than the caller's facts hold.
class ETooManyAudioTracks : public EFilmError {
 public:
  using EFilmError::EFilmError;
};

// `facts` into the caller's struct, which holds TOVRATE_FILM_MAX_AUDIO_TRACKS
// streams at most.
void Fill(const FilmFacts& facts, tovrate_film_facts& out) {
  if (facts.audio.size() > TOVRATE_FILM_MAX_AUDIO_TRACKS) {
    throw ETooManyAudioTracks(
        "the film has " + std::to_string(facts.audio.size()) + " audio streams, more than the " +
        std::to_string(TOVRATE_FILM_MAX_AUDIO_TRACKS) + " the film reader takes");
  }
  const std::uint32_t size = out.struct_size;
  out = tovrate_film_facts{};
  out.struct_size = size;
  out.length_seconds = facts.length_seconds;
  if (facts.frame_rate) {
    out.has_frame_rate = 1;
    out.frame_rate_frames = facts.frame_rate->frames;
    out.frame_rate_seconds = facts.frame_rate->seconds;
  }
  out.audio_count = static_cast<std::uint32_t>(facts.audio.size());
  for (std::size_t i = 0; i < facts.audio.size(); ++i) {
    out.audio[i] = {facts.audio[i].bytes, facts.audio[i].packets};
  }
  if (facts.payload_bytes) {
    out.has_payload_bytes = 1;
    out.payload_bytes = *facts.payload_bytes;
  }
  if (facts.video_payload_bytes) {
    out.has_video_payload_bytes = 1;
    out.video_payload_bytes = *facts.video_payload_bytes;
  }
}

// `text` into the caller's `size` bytes, cut at a character's end.
void PutMessage(std::string_view text, char* message, std::size_t size) {
  if (message == nullptr || size == 0) {
    return;
  }
  std::size_t length = std::min(text.size(), size - 1);
  if (length < text.size()) {
    // Not inside a UTF-8 sequence: back to the byte that starts one.
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
      --length;
    }
  }
  std::memcpy(message, text.data(), length);
  message[length] = '\0';
}

std::int32_t Refuse(std::int32_t result, std::string_view why, char* message, std::size_t size) {
  PutMessage(why, message, size);
  return result;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) std::uint32_t tovrate_film_reader_version() {
  return TOVRATE_FILM_READER_VERSION;
}

extern "C" __attribute__((visibility("default"))) std::int32_t tovrate_read_film(
    const char* path, std::uint32_t flags, tovrate_film_facts* facts, char* message,
    std::size_t message_size) {
  try {
    // Nothing is written to a struct of another size: it is not ours.
    if (facts == nullptr) {
      return Refuse(TOVRATE_FILM_BAD_CALL, "no facts to fill", message, message_size);
    }
    if (facts->struct_size != sizeof(tovrate_film_facts)) {
      return Refuse(TOVRATE_FILM_BAD_CALL,
                    "the facts are " + std::to_string(facts->struct_size) +
                        " bytes, the film reader's " + std::to_string(sizeof(tovrate_film_facts)),
                    message, message_size);
    }
    if (path == nullptr) {
      return Refuse(TOVRATE_FILM_BAD_CALL, "no path", message, message_size);
    }
    if ((flags & ~TOVRATE_READ_COUNT_PACKETS) != 0) {
      return Refuse(TOVRATE_FILM_BAD_CALL, "unknown flags " + std::to_string(flags), message,
                    message_size);
    }
    Fill(Read(path, (flags & TOVRATE_READ_COUNT_PACKETS) != 0), *facts);
    return TOVRATE_FILM_OK;
  } catch (const ETooManyAudioTracks& failure) {
    return Refuse(TOVRATE_FILM_TOO_MANY_AUDIO_TRACKS, failure.what(), message, message_size);
  } catch (const EFilmError& failure) {
    return Refuse(TOVRATE_FILM_NOT_READ, failure.what(), message, message_size);
  } catch (const std::bad_alloc&) {
    return Refuse(TOVRATE_FILM_FAILED, "out of memory", message, message_size);
  } catch (const std::exception& failure) {
    return Refuse(TOVRATE_FILM_FAILED, failure.what(), message, message_size);
  } catch (...) {
    return Refuse(TOVRATE_FILM_FAILED, "an unknown failure", message, message_size);
  }
}
