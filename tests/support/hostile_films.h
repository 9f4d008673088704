// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Films that ffmpeg makes for the tests, and films damaged the ways a
// hostile download is: made small and fast (32x32, a second or two), each
// in its own way and nothing else wrong with it. kHostileFilms is the one
// table of them that the reader's tests and the program's share.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tovrate::films {

inline std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

// Runs ffmpeg with `arguments` to write `path`; whether it did.
inline bool Ffmpeg(const std::string& arguments, const std::string& path) {
  const std::string command =
      "ffmpeg -nostdin -hide_banner -loglevel error -y " + arguments + " " + ShellQuoted(path);
  return std::system(command.c_str()) == 0;
}

inline std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline bool Write(const std::string& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
  return out.good();
}

inline void PutLittleEndian32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    bytes[at + i] = static_cast<char>(value >> (8 * i) & 0xFF);
  }
}

// A film of a video and an audio stream; `codecs` are ffmpeg's options.
inline bool MakeFilm(const std::string& path, double seconds, const std::string& codecs) {
  const std::string length = std::to_string(seconds);
  return Ffmpeg("-f lavfi -i testsrc=d=" + length + ":s=32x32:r=25 -f lavfi -i sine=d=" + length +
                    " " + codecs,
                path);
}

// An MPEG-TS of one program, followed by a second one with streams of
// its own (other PIDs, another service): the second program's three
// streams appear only while the packets are read.
inline bool MakeLateProgramTs(const std::string& path) {
  const std::string first = path + ".first.ts";
  const std::string second = path + ".second.ts";
  const bool made =
      MakeFilm(first, 2, "-c:v mpeg2video -c:a mp2") &&
      Ffmpeg(
          "-f lavfi -i testsrc=d=1:s=32x32:r=25 -f lavfi -i sine=d=1 -f lavfi -i "
          "sine=d=1:f=880 -map 0 -map 1 -map 2 -c:v mpeg2video -c:a mp2 -mpegts_service_id 7 "
          "-mpegts_pmt_start_pid 0x1600 -mpegts_start_pid 0x300",
          second) &&
      Write(path, Contents(first) + Contents(second));
  std::filesystem::remove(first);
  std::filesystem::remove(second);
  return made;
}

// A Matroska file whose streams' statistics tags tell `bytes` and
// `frames`, as mkvmerge's do.
inline bool MakeTaggedMkv(const std::string& path, const std::string& bytes,
                          const std::string& frames) {
  const std::string tags =
      " NUMBER_OF_BYTES=" + bytes + " -metadata:s:v:0 NUMBER_OF_FRAMES=" + frames +
      " -metadata:s:a:0 NUMBER_OF_BYTES=" + bytes + " -metadata:s:a:0 NUMBER_OF_FRAMES=" + frames;
  return MakeFilm(path, 1, "-c:v mpeg4 -c:a aac -metadata:s:v:0" + tags);
}

// A video-only AVI of 25 frames whose stream header tells `rate` frames
// a second (dwRate over a dwScale of 1).
inline bool MakeAviAtRate(const std::string& path, std::uint32_t rate) {
  if (!Ffmpeg("-f lavfi -i testsrc=d=1:s=32x32:r=25 -c:v mpeg4", path)) {
    return false;
  }
  std::string bytes = Contents(path);
  // "strh", its size, then the stream's type.
  const std::size_t header = bytes.find("strh");
  if (header == std::string::npos || bytes.compare(header + 8, 4, "vids") != 0) {
    return false;
  }
  // After "strh", its size, fccType, fccHandler, dwFlags, wPriority,
  // wLanguage and dwInitialFrames.
  PutLittleEndian32(bytes, header + 28, 1);
  PutLittleEndian32(bytes, header + 32, rate);
  return Write(path, bytes);
}

// A Matroska film of a second whose Segment tells a duration of
// `milliseconds` (ffmpeg writes it as an 8-byte float).
inline bool MakeMkvLasting(const std::string& path, double milliseconds) {
  if (!MakeFilm(path, 1, "-c:v mpeg4 -c:a aac")) {
    return false;
  }
  std::string bytes = Contents(path);
  const std::size_t duration = bytes.find("\x44\x89\x88");
  if (duration == std::string::npos) {
    return false;
  }
  std::uint64_t bits = 0;
  std::memcpy(&bits, &milliseconds, sizeof bits);
  for (int i = 0; i < 8; ++i) {
    bytes[duration + 3 + i] = static_cast<char>(bits >> (8 * (7 - i)) & 0xFF);
  }
  return Write(path, bytes);
}

// A film of `name`'s container (".avi", ".mp4", …) made with `codecs`,
// then cut to half its size.
inline bool MakeCutFilm(const std::string& path, const std::string& codecs) {
  if (!MakeFilm(path, 4, codecs)) {
    return false;
  }
  std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
  return true;
}

// A Matroska film (ffmpeg's: its audio must be counted) cut in the middle
// of a cluster and padded with a hole to `size` bytes, as a download that
// broke off and was allocated in full: sparse, it costs no disk.
inline bool MakeDamagedTailMkv(const std::string& path, std::uintmax_t size) {
  if (!MakeCutFilm(path, "-c:v mpeg4 -c:a aac")) {
    return false;
  }
  std::filesystem::resize_file(path, size);
  return true;
}

// A WAV of 200 bytes whose INFO list tells a tag of `tag_size` bytes,
// which libavformat allocates before it reads.
inline bool MakeWavWithHugeTag(const std::string& path, std::uint32_t tag_size) {
  std::string bytes = "RIFF....WAVEfmt ";
  bytes += std::string("\x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0", 20);
  bytes += "LIST....INFOISFT....";
  bytes += std::string(200 - bytes.size(), 'x');
  PutLittleEndian32(bytes, 4, static_cast<std::uint32_t>(bytes.size() - 8));
  PutLittleEndian32(bytes, 40, 0x7FFFFFF0);
  PutLittleEndian32(bytes, 52, tag_size);
  return Write(path, bytes);
}

// Text in the bytes of an ANSI art file: colours, a cursor move, CR LF.
inline std::string AnsiArt() {
  std::string art;
  for (int line = 0; line < 40; ++line) {
    art += "\x1b[0;1;3" + std::to_string(line % 8) + "m###\x1b[5C|\x1b[0m\r\n";
  }
  return art;
}

// A plain text of some lines, as a README or a release's .nfo is.
inline std::string PlainText() {
  std::string text;
  for (int line = 0; line < 50; ++line) {
    text += "Line " + std::to_string(line) + " of the notes that came with the film.\n";
  }
  return text;
}

// XBIN's header (its magic, 80 columns, 25 rows, a font of 16 lines, no
// flags), then characters and their colours.
inline std::string XbinArt() {
  std::string art("XBIN\x1a\x50\x00\x19\x00\x10\x00", 11);
  for (int cell = 0; cell < 2000; ++cell) {
    art += "A\x07";
  }
  return art;
}

// Artworx's: a version byte of 1, a palette and a font, then the cells.
inline std::string AdfArt() {
  std::string art(1 + 192 + 4096, '\0');
  art[0] = '\x01';
  for (int cell = 0; cell < 2000; ++cell) {
    art += "A\x07";
  }
  return art;
}

// A file damaged one way, and how the film reader's error about it
// begins (some go on with the sizes); a list's film is made beside it.
struct HostileFilm {
  std::string name;
  bool (*make)(const std::string& path);
  std::string reason;
};

inline constexpr const char* kMaxText = "9223372036854775807";

inline bool MakeListedFilm(const std::string& list) {
  return MakeFilm((std::filesystem::path(list).parent_path() / "film.ts").string(), 2,
                  "-c:v mpeg2video -c:a mp2");
}

inline const std::vector<HostileFilm> kHostileFilms = {
    {"tags.mkv", [](const std::string& p) { return MakeTaggedMkv(p, kMaxText, kMaxText); },
     std::string("is damaged: it tells ") + kMaxText + " bytes in stream 1, more than the file's "},
    {"range.mkv",
     [](const std::string& p) { return MakeTaggedMkv(p, "99999999999999999999", "25"); },
     "is damaged: its statistics tell 99999999999999999999 for stream 1"},
    {"fast.avi", [](const std::string& p) { return MakeAviAtRate(p, 2147483647); },
     "tells a frame rate of 2147483647/1 frames a second; --fps takes 1000 at most"},
    {"instant.mkv", [](const std::string& p) { return MakeMkvLasting(p, 0.005); },
     "tells a length of 5e-06 s, less than a frame at 1000 frames a second"},
    {"cut.mp4", [](const std::string& p) { return MakeCutFilm(p, "-c:v mpeg4 -c:a aac"); },
     "not a film file, or damaged"},
    {"cut-faststart.mp4",
     [](const std::string& p) {
       return MakeCutFilm(p, "-c:v mpeg4 -c:a aac -movflags +faststart");
     },
     "ends early: its index lists packets up to byte "},
    {"cut.avi", [](const std::string& p) { return MakeCutFilm(p, "-c:v mpeg4 -c:a mp3"); },
     "ends early: it declares "},
    {"cut.mkv", [](const std::string& p) { return MakeCutFilm(p, "-c:v mpeg4 -c:a aac"); },
     "ends early: it declares "},
    // Lists of films beside them, which the libraries would open.
    {"list.m3u8",
     [](const std::string& p) {
       return MakeListedFilm(p) &&
              Write(p, "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\nfilm.ts\n#EXT-X-ENDLIST\n");
     },
     "lists other files, which the film reader does not open"},
    {"list.ffconcat",
     [](const std::string& p) {
       return MakeListedFilm(p) && Write(p, "ffconcat version 1.0\nfile 'film.ts'\n");
     },
     "lists other files, which the film reader does not open"},
    // Bytes that no format claims.
    {"notes", [](const std::string& p) { return Write(p, std::string(4000, 'x')); },
     "not a film file, or damaged"},
    // Text, which libavformat would show as a film of it being typed: by
    // the extension alone, or by the header of a text-mode picture.
    {"notes.txt", [](const std::string& p) { return Write(p, PlainText()); },
     "not a film file: it holds text"},
    {"release.nfo", [](const std::string& p) { return Write(p, PlainText()); },
     "not a film file: it holds text"},
    {"art.ans", [](const std::string& p) { return Write(p, AnsiArt()); },
     "not a film file: it holds text"},
    {"art.xb", [](const std::string& p) { return Write(p, XbinArt()); },
     "not a film file: it holds text"},
    {"art.adf", [](const std::string& p) { return Write(p, AdfArt()); },
     "not a film file: it holds text"},
};

}  // namespace tovrate::films
