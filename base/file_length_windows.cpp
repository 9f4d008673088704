// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "base/file_length.h"

namespace tovrate {

namespace {

// `text` (UTF-8) as UTF-16 for the wide file functions.
std::wstring WidePath(const std::string& text) {
  if (text.empty()) {
    return std::wstring();
  }
  const int size =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (size <= 0) {
    throw EInOutError(static_cast<int>(::GetLastError()), CalcInput::kAudioFile);
  }
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

// An open handle that is closed when it goes out of scope, so that a failed
// length read never leaves the file open.
class OpenFile {
 public:
  explicit OpenFile(HANDLE handle) : handle_(handle) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (handle_ != INVALID_HANDLE_VALUE) {
      ::CloseHandle(handle_);
    }
  }

  HANDLE Handle() const { return handle_; }

  // Closes the file now; gives 0, or the error code of a failed close.
  DWORD Close() {
    const HANDLE handle = handle_;
    handle_ = INVALID_HANDLE_VALUE;
    return ::CloseHandle(handle) ? 0 : ::GetLastError();
  }

 private:
  HANDLE handle_;
};

}  // namespace

std::int64_t MeasureFileLength(const std::string& path) {
  const std::wstring wide = WidePath(path);
  // Only the length is read: read access is all that is asked, so a
  // read-only file or medium can be measured.
  const HANDLE handle =
      ::CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    throw EInOutError(static_cast<int>(::GetLastError()), CalcInput::kAudioFile);
  }
  OpenFile file(handle);
  // With the high part asked for, a low part of 0xFFFFFFFF is a failure only
  // when the last error says so.
  DWORD high = 0;
  ::SetLastError(NO_ERROR);
  const DWORD low = ::GetFileSize(file.Handle(), &high);
  if (low == INVALID_FILE_SIZE) {
    if (const DWORD error = ::GetLastError(); error != NO_ERROR) {
      throw EInOutError(static_cast<int>(error), CalcInput::kAudioFile);
    }
  }
  if (const DWORD error = file.Close(); error != 0) {
    throw EInOutError(static_cast<int>(error), CalcInput::kAudioFile);
  }
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(high) << 32) | low);
}

}  // namespace tovrate
