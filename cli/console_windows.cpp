// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "cli/console.h"

namespace tovrate::cli {

namespace {

std::string ToUtf8(const wchar_t* text) {
  // Length -1 makes the call read up to the terminating zero and count it: "é" gives 3, two bytes
  // and the zero. An empty text still gives 1, so 0 means failure.
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 0) {
    return {};
  }
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
  utf8.pop_back();  // the terminating zero
  return utf8;
}

std::wstring ToUtf16(std::string_view text) {
  // The conversion call fails for a length of 0, so an empty text is answered here.
  if (text.empty()) {
    return {};
  }
  // The length is passed because a string_view need not end in a zero; the result then has no
  // terminating zero to remove, unlike in ToUtf8.
  const int size =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

std::string SystemMessage(DWORD code) {
  return "Windows error " + std::to_string(code);
}

}  // namespace

std::vector<std::string> ProgramArguments(int, char**) {
  int count = 0;
  // The array and its strings are one block, freed by the single LocalFree below once every
  // argument has been copied.
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide == nullptr) {
    throw ConsoleError("cannot read the command line: " + SystemMessage(::GetLastError()));
  }
  std::vector<std::string> arguments;
  // Entry 0 is the program name.
  for (int i = 1; i < count; ++i) {
    arguments.push_back(ToUtf8(wide[i]));
  }
  ::LocalFree(wide);
  return arguments;
}

void KeepRunningOnBrokenPipes() {
  // A write to a closed pipe fails on Windows without a signal.
}

void Write(Stream stream, std::string_view text) {
  const HANDLE handle =
      ::GetStdHandle(stream == Stream::kOut ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  DWORD mode = 0;
  // GetConsoleMode succeeds for a console only, which makes it the test for one. A missing handle,
  // a pipe or a file falls through to the C stream below.
  if (handle != INVALID_HANDLE_VALUE && handle != nullptr && ::GetConsoleMode(handle, &mode)) {
    const std::wstring wide = ToUtf16(text);
    DWORD written = 0;
    // A short write counts as a failure too. An empty text skips the call.
    if (!wide.empty() && (!::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()),
                                           &written, nullptr) ||
                          written != wide.size())) {
      throw ConsoleError(SystemMessage(::GetLastError()));
    }
    // Nothing to flush: the text went past the C stream's buffer.
    return;
  }
  WriteAndFlush(stream == Stream::kOut ? stdout : stderr, text);
}

}  // namespace tovrate::cli
