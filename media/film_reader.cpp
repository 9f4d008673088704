// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// The film reader module: a film's length, frame rate, audio streams and
// payloads from its headers and index through libavformat. Nothing the
// film says is taken on trust: every count, size, rate and length is held
// to the limits of the command line's options and to the file's size
// before it is used, and every sum is checked.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/dict.h>
#include <malloc.h>
}

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "media/declared_size.h"
#include "media/film_bytes.h"
#include "media/film_input.h"
#include "media/film_reading.h"
#include "media/film_words.h"
#include "plan/audio_codec.h"
#include "reader/film_facts.h"
#include "reader/film_reader_abi.h"

namespace {

using tovrate::media::FilmInput;
using tovrate::reader::AudioFacts;
using tovrate::reader::EFilmError;
using tovrate::reader::FilmFacts;
using tovrate::reader::FrameRate;

// A length as a message tells it: "1.2e-08", "5400".
std::string SecondsText(double seconds) {
  char text[32] = {};
  std::snprintf(text, sizeof text, "%.6g", seconds);
  return text;
}

// a + b, or the error that a film whose sums overflow is.
std::int64_t Sum(std::int64_t a, std::int64_t b, const std::string& what) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) {
    throw EFilmError("is damaged: " + what + " add up to more than 2^63 bytes");
  }
  return sum;
}

// What the file says of `what`: at most the file's own size, since every
// byte and every packet of a film is in the file.
std::int64_t WithinFile(std::int64_t value, std::int64_t file_size, const std::string& what) {
  if (value < 0) {
    throw EFilmError("is damaged: it tells " + std::to_string(value) + " " + what);
  }
  if (value > file_size) {
    throw EFilmError("is damaged: it tells " + std::to_string(value) + " " + what +
                     ", more than the file's " + std::to_string(file_size) + " bytes");
  }
  return value;
}

std::string StreamName(const AVStream& stream) {
  return "stream " + std::to_string(stream.index + 1);
}

// AVI's idx1 and MP4's sample tables list every packet with its size;
// Matroska's cues only the key frames.
bool IndexListsEveryPacket(const AVFormatContext& context) {
  const std::string_view name = context.iformat->name;
  return name.starts_with("avi") || name.starts_with("mov");
}

// The payload of the packets the index lists, each of them inside the
// file. Read before any packet is: reading adds entries to the index of a
// film that has none (an AVI without idx1), which then lists a few.
std::optional<std::int64_t> IndexPayload(const AVStream& stream, std::int64_t file_size,
                                         std::int64_t& packets) {
  const int count = avformat_index_get_entries_count(&stream);
  if (count <= 0) {
    return std::nullopt;
  }
  const std::string what = "the index's packets of " + StreamName(stream);
  std::int64_t bytes = 0;
  for (int i = 0; i < count; ++i) {
    const AVIndexEntry& entry = *avformat_index_get_entry(const_cast<AVStream*>(&stream), i);
    std::int64_t end = 0;
    if (entry.size < 0 || __builtin_add_overflow(entry.pos, entry.size, &end)) {
      throw EFilmError("is damaged: its index lists a packet of " + std::to_string(entry.size) +
                       " bytes at byte " + std::to_string(entry.pos));
    }
    if (end > file_size) {
      throw EFilmError("ends early: its index lists packets up to byte " + std::to_string(end) +
                       ", the file has " + std::to_string(file_size) + " bytes");
    }
    bytes = Sum(bytes, entry.size, what);
  }
  packets = WithinFile(count, file_size, "packets in " + StreamName(stream));
  return WithinFile(bytes, file_size, "bytes in " + StreamName(stream));
}

// mkvmerge's statistics tags, "NUMBER_OF_BYTES" and its language forms: a
// whole number, or none.
std::optional<std::int64_t> Tag(const AVStream& stream, const char* name) {
  const AVDictionaryEntry* entry =
      av_dict_get(stream.metadata, name, nullptr, AV_DICT_IGNORE_SUFFIX);
  if (entry == nullptr || entry->value == nullptr || *entry->value == '\0') {
    return std::nullopt;
  }
  char* end = nullptr;
  errno = 0;
  const long long value = std::strtoll(entry->value, &end, 10);
  if (*end != '\0' || value < 0) {
    return std::nullopt;
  }
  if (errno == ERANGE) {
    throw EFilmError("is damaged: its statistics tell " + std::string(entry->value) + " for " +
                     StreamName(stream));
  }
  return value;
}

// A stream's payload and packets as the file tells them: its index, its
// statistics, or the packets read one by one.
struct Payload {
  std::optional<std::int64_t> bytes;
  std::int64_t packets = 0;
};

// The exact payload of a stream, and its packets, where the file tells.
Payload KnownPayload(const FilmInput& input, const AVStream& stream) {
  Payload payload;
  if (IndexListsEveryPacket(input.Context())) {
    if ((payload.bytes = IndexPayload(stream, input.Size(), payload.packets))) {
      return payload;
    }
  }
  const auto bytes = Tag(stream, "NUMBER_OF_BYTES");
  const auto frames = Tag(stream, "NUMBER_OF_FRAMES");
  if (bytes && frames) {
    payload.bytes = WithinFile(*bytes, input.Size(), "bytes in " + StreamName(stream));
    payload.packets = WithinFile(*frames, input.Size(), "packets in " + StreamName(stream));
  }
  return payload;
}

// Whether `seconds` is a length the command line takes: --length goes up
// to 2147483647 s.
bool Plausible(double seconds) {
  return seconds > 0 && seconds <= tovrate::reader::kMaxFilmSeconds;
}

// The container's length; 0 where it tells none. A length beyond what
// --length takes is damage.
double ContainerSeconds(const AVFormatContext& context) {
  if (context.duration == AV_NOPTS_VALUE || context.duration <= 0) {
    return 0;
  }
  const double seconds = static_cast<double>(context.duration) / AV_TIME_BASE;
  if (!Plausible(seconds)) {
    throw EFilmError("tells a length of " + SecondsText(seconds) + " s; --length takes " +
                     std::to_string(static_cast<std::int64_t>(tovrate::reader::kMaxFilmSeconds)) +
                     " s at most");
  }
  return seconds;
}

// A stream's own length, where it tells a plausible one, else the
// container's.
double StreamSeconds(const AVFormatContext& context, const AVStream& stream) {
  if (stream.duration != AV_NOPTS_VALUE && stream.duration > 0 && stream.time_base.num > 0 &&
      stream.time_base.den > 0) {
    if (const double seconds = static_cast<double>(stream.duration) * av_q2d(stream.time_base);
        Plausible(seconds)) {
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

AudioFacts Audio(const FilmInput& input, const AVStream& stream, const Payload& payload) {
  if (payload.bytes) {
    return {*payload.bytes, payload.packets};
  }
  // Worked out from the bitrate, where the headers tell one; a size that
  // way beyond the file's is no size, but neither damage (a nominal
  // bitrate).
  const AudioFacts untold{0, 0, false};
  const double seconds = StreamSeconds(input.Context(), stream);
  const AVCodecParameters& codec = *stream.codecpar;
  if (codec.bit_rate <= 0 || !(seconds > 0)) {
    return untold;
  }
  const int rate = codec.sample_rate > 0 ? codec.sample_rate : 48000;
  const double file_size = static_cast<double>(input.Size());
  const double bytes = std::ceil(static_cast<double>(codec.bit_rate) * seconds / 8);
  const double packets = std::ceil(seconds * rate / std::max(1, SamplesPerPacket(codec)));
  if (!(bytes <= file_size) || !(packets <= file_size)) {
    return untold;
  }
  return {static_cast<std::int64_t>(bytes), static_cast<std::int64_t>(packets)};
}

struct FreePacket {
  void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

// The bitrate that x264's or x265's options text in `data` gives
// ("x264 - core 164 ... options: ... bitrate=958 ..."), or none: a CRF
// encode has no "bitrate=", and one beyond what the facts take is none.
std::optional<std::int64_t> EncoderBitrateIn(const std::uint8_t* data, int size) {
  if (data == nullptr || size <= 0) {
    return std::nullopt;
  }
  const std::string_view bytes(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
  for (const std::string_view encoder : {"x264 - core ", "x265 (build "}) {
    const std::size_t start = bytes.find(encoder);
    if (start == std::string_view::npos) {
      continue;
    }
    // The text ends with its closing zero.
    const std::string_view text = bytes.substr(start, bytes.find('\0', start) - start);
    const std::size_t options = text.find(" options: ");
    const std::size_t key = text.find(" bitrate=", options == std::string_view::npos ? 0 : options);
    if (key == std::string_view::npos) {
      return std::nullopt;
    }
    std::int64_t kbps = 0;
    const char* first = text.data() + key + std::strlen(" bitrate=");
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), kbps);
    if (error != std::errc() || end == first || kbps <= 0 ||
        kbps > tovrate::reader::kMaxEncoderBitrateKbps) {
      return std::nullopt;
    }
    return kbps;
  }
  return std::nullopt;
}

// The first video stream that is no cover picture, or -1.
int VideoStreamOf(const AVFormatContext& context) {
  for (unsigned i = 0; i < context.nb_streams; ++i) {
    const AVStream& stream = *context.streams[i];
    if (stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
        (stream.disposition & AV_DISPOSITION_ATTACHED_PIC) == 0) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// How far the first video packet is looked for: in packets, and in bytes
// read beyond the headers.
constexpr int kPacketsToFirstVideo = 256;
constexpr std::int64_t kBytesToFirstVideo = 16LL << 20;

// The encoder's bitrate from the first packet of the stream `video`,
// which x264 and x265 begin with their options text where the headers do
// not hold it; none where it is not found within the bounds.
std::optional<std::int64_t> FirstVideoPacketBitrate(FilmInput& input, int video) {
  const std::unique_ptr<AVPacket, FreePacket> packet(av_packet_alloc());
  if (!packet) {
    throw std::bad_alloc();
  }
  input.Budget(input.BytesRead() + kBytesToFirstVideo,
               "is damaged: no video packet near its start");
  for (int read = 0;
       read < kPacketsToFirstVideo && av_read_frame(&input.Context(), packet.get()) >= 0; ++read) {
    const bool first_video = packet->stream_index == video;
    const auto kbps = first_video ? EncoderBitrateIn(packet->data, packet->size) : std::nullopt;
    av_packet_unref(packet.get());
    if (first_video) {
      return kbps;
    }
  }
  return std::nullopt;
}

// Bounds on counting packets, far above what films need: a two-hour film
// has some 860,000 packets, reads its file once and a few MB more for
// probing, and has its packets at most some 260 KB apart (MPEG-TS; MKV
// and MP4 some 110 KB, with packets up to 120 KB). A film whose damage
// the demuxer scans for the next packet ends the count within kPacketGap.
constexpr std::int64_t kPacketGap = 64LL << 20;
constexpr std::int64_t kCountSlack = 64LL << 20;

// The demuxer allocates each packet and the count frees it at once. At
// glibc's defaults the freed top of the heap goes back to the kernel and
// the next packet faults its pages in again, zeroed: most of a count's
// time. Up to 32 MiB of it is kept instead, and packets up to 4 MiB come
// from the heap, not each from a mapping of its own (for the whole
// process: later reads gain as well).
constexpr int kKeptFreeBytes = 32 << 20;
constexpr int kLargestHeapBlock = 4 << 20;

void KeepFreedPackets() {
  // A malloc that is not glibc's (a sanitizer's) ignores it.
  ::mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
  ::mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
}

// Reads every packet, decoding none, for the streams whose payload is not
// known yet, and for streams that appear on the way (an MPEG-TS whose
// second program starts late); the first packet of the stream `video`
// (-1: none) gives the encoder's bitrate where `bitrate` has none yet.
void CountPackets(FilmInput& input, std::vector<Payload>& payloads, int video,
                  std::optional<std::int64_t>& bitrate) {
  AVFormatContext& context = input.Context();
  const std::int64_t size = input.Size();
  const std::int64_t total = size > (std::numeric_limits<std::int64_t>::max() - kCountSlack) / 2
                                 ? std::numeric_limits<std::int64_t>::max()
                                 : 2 * size + kCountSlack;
  const std::string whole = "is damaged: reading its packets takes more than twice its size";
  const std::string gap =
      "is damaged: " + std::to_string(kPacketGap >> 20) + " MiB without a packet after byte ";
  std::vector<Payload> counted(payloads.size(), Payload{0, 0});
  const std::unique_ptr<AVPacket, FreePacket> packet(av_packet_alloc());
  if (!packet) {
    throw std::bad_alloc();
  }
  KeepFreedPackets();
  std::int64_t packets = 0;
  int code = 0;
  bool video_seen = video < 0 || bitrate.has_value();
  for (;;) {
    const std::int64_t at = avio_tell(context.pb);
    if (total - input.BytesRead() <= kPacketGap) {
      input.Budget(total, whole);
    } else {
      input.Budget(input.BytesRead() + kPacketGap, gap + std::to_string(at));
    }
    if ((code = av_read_frame(&context, packet.get())) < 0) {
      break;
    }
    const auto index = static_cast<std::size_t>(packet->stream_index);
    if (packet->stream_index >= 0 && index < context.nb_streams) {
      if (index >= counted.size()) {
        counted.resize(index + 1, Payload{0, 0});
      }
      Payload& stream = counted[index];
      stream.bytes = Sum(*stream.bytes, packet->size, "the packets");
      ++stream.packets;
    }
    if (!video_seen && packet->stream_index == video) {
      bitrate = EncoderBitrateIn(packet->data, packet->size);
      video_seen = true;
    }
    av_packet_unref(packet.get());
    if (++packets > size) {
      throw EFilmError("is damaged: it gives more packets than it has bytes");
    }
  }
  input.ThrowIfOverBudget();
  if (code != AVERROR_EOF) {
    input.Fail(tovrate::media::ReadFailureWords(code, avio_tell(context.pb)));
  }
  payloads.resize(std::max<std::size_t>(context.nb_streams, payloads.size()));
  counted.resize(payloads.size(), Payload{0, 0});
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

// The video's frame rate, where it tells one: at most what --fps takes.
std::optional<FrameRate> VideoFrameRate(const AVFormatContext& context, const AVStream& stream) {
  const AVRational rate = FrameRateOf(context, stream);
  if (rate.num <= 0 || rate.den <= 0) {
    return std::nullopt;
  }
  if (rate.num > tovrate::reader::kMaxFilmFramesPerSecond * static_cast<std::int64_t>(rate.den)) {
    throw EFilmError("tells a frame rate of " + std::to_string(rate.num) + "/" +
                     std::to_string(rate.den) + " frames a second; --fps takes " +
                     std::to_string(tovrate::reader::kMaxFilmFramesPerSecond) + " at most");
  }
  return FrameRate{rate.num, rate.den};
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

// A container that declares more bytes than the file has was cut short.
void RefuseCutShort(const FilmInput& input) {
  if (const auto declared = tovrate::media::DeclaredSize(input);
      declared && *declared > input.Size()) {
    throw EFilmError("ends early: it declares " + std::to_string(*declared) +
                     " bytes, the file has " + std::to_string(input.Size()));
  }
}

}  // namespace

namespace tovrate::media {

FilmFacts ReadFilmFacts(FilmInput& input, bool count_packets) {
  AVFormatContext& context = input.Context();
  RefuseCutShort(input);
  // Before any packet is read, which adds to the index.
  std::vector<Payload> payloads;
  for (unsigned i = 0; i < context.nb_streams; ++i) {
    payloads.push_back(KnownPayload(input, *context.streams[i]));
  }
  // Containers with full headers need no probing of packets.
  if (NeedsStreamInfo(context)) {
    if (const int code = avformat_find_stream_info(&context, nullptr); code < 0) {
      input.Fail(OpenFailureWords(code));
    }
    input.ThrowIfOverBudget();
  }
  // Probing may find streams the headers did not list.
  payloads.resize(std::max<std::size_t>(context.nb_streams, payloads.size()));

  bool audio_unknown = false;
  for (unsigned i = 0; i < context.nb_streams; ++i) {
    audio_unknown =
        audio_unknown ||
        (!payloads[i].bytes && context.streams[i]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO);
  }
  const int video = VideoStreamOf(context);
  const bool video_unknown = video >= 0 && !payloads[static_cast<std::size_t>(video)].bytes;
  std::optional<std::int64_t> bitrate;
  if (video >= 0) {
    const AVCodecParameters& codec = *context.streams[video]->codecpar;
    bitrate = EncoderBitrateIn(codec.extradata, codec.extradata_size);
  }
  const bool counted = count_packets && (audio_unknown || video_unknown);
  if (counted) {
    CountPackets(input, payloads, video, bitrate);
  }

  FilmFacts facts;
  facts.has_video = video >= 0;
  // The frame rate first: a film that tells too many frames a second
  // tells too short a length as well.
  for (unsigned i = 0; i < context.nb_streams && !facts.frame_rate; ++i) {
    const AVStream& stream = *context.streams[i];
    if (stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
        (stream.disposition & AV_DISPOSITION_ATTACHED_PIC) == 0) {
      facts.frame_rate = VideoFrameRate(context, stream);
      facts.video_payload_bytes = payloads[i].bytes;
    }
  }
  facts.length_seconds = ContainerSeconds(context);
  for (unsigned i = 0; i < context.nb_streams && !(facts.length_seconds > 0); ++i) {
    facts.length_seconds =
        std::max(facts.length_seconds, StreamSeconds(context, *context.streams[i]));
  }
  if (facts.length_seconds > 0 && facts.length_seconds < tovrate::reader::kMinFilmSeconds) {
    throw EFilmError("tells a length of " + SecondsText(facts.length_seconds) +
                     " s, less than a frame at " +
                     std::to_string(tovrate::reader::kMaxFilmFramesPerSecond) + " frames a second");
  }
  std::int64_t payload = 0;
  bool payload_known = context.nb_streams > 0;
  for (unsigned i = 0; i < context.nb_streams; ++i) {
    const AVStream& stream = *context.streams[i];
    payload_known = payload_known && payloads[i].bytes.has_value();
    payload = Sum(payload, payloads[i].bytes.value_or(0), "the streams' payloads");
    if (stream.codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
      facts.audio.push_back(Audio(input, stream, payloads[i]));
    }
  }
  if (payload_known) {
    facts.payload_bytes = WithinFile(payload, input.Size(), "bytes of packets");
  }
  // Last: reading a packet adds to the index of an AVI without idx1, which
  // the frame rate looks at.
  if (video >= 0 && !bitrate && !counted) {
    bitrate = FirstVideoPacketBitrate(input, video);
  }
  facts.encoder_bitrate_kbps = bitrate;
  return facts;
}

}  // namespace tovrate::media

namespace {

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
    out.audio[i] = {facts.audio[i].bytes, facts.audio[i].packets, facts.audio[i].size_told ? 1 : 0,
                    0};
  }
  if (facts.payload_bytes) {
    out.has_payload_bytes = 1;
    out.payload_bytes = *facts.payload_bytes;
  }
  if (facts.video_payload_bytes) {
    out.has_video_payload_bytes = 1;
    out.video_payload_bytes = *facts.video_payload_bytes;
  }
  out.has_video = facts.has_video ? 1 : 0;
  if (facts.encoder_bitrate_kbps) {
    out.has_encoder_bitrate = 1;
    out.encoder_bitrate_kbps = *facts.encoder_bitrate_kbps;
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
    FilmInput input(tovrate::media::OpenFilmFile(path), path);
    Fill(tovrate::media::ReadFilmFacts(input, (flags & TOVRATE_READ_COUNT_PACKETS) != 0), *facts);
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
