// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: the Tovrate authors

// Replacing a file's whole contents without ever leaving a half-written file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "settings/file_system.h"

namespace tovrate {

// The name under which ReplaceFileContents puts its new file beside the
// file `path` before renaming it into place: "<path>.<process id>.tmp", so
// that two processes writing the same file never share one.
[[nodiscard]] std::string TemporaryFileName(const std::string& path);

// Whether the entry `name` of the folder of `path` is a new file that a
// replace of `path` by any process left there: "<name of path>.<digits>.tmp",
// or "<name of path>.tmp" as older versions named it.
[[nodiscard]] bool IsTemporaryFileName(std::string_view name, const std::string& path);

// The file that writing `path` changes: `path` itself, or, where it is a
// symbolic link, the file at the end of its links (a relative link counts
// from the link's own folder). No value when the links go round in a loop
// or on for too long.
std::optional<std::string> FollowLinks(FileSystem& file_system, const std::string& path);

// What an overwrite in place writes before it cuts the file to the new
// length: the new contents followed by lines that hold no key, together at
// least the given number of bytes long (the old file's length).
using PaddedContents = std::function<std::string(std::uint64_t at_least)>;

// Gives the file `target` the contents `bytes`, creating it when it is
// missing. `target` is the end of a path's links (FollowLinks), so that a
// link stays a link and the caller that followed them reads and locks the
// same file. Returns false when that cannot be done: the file exists but
// cannot be written (read-only), its folder is missing, the disk is full, or
// any step below fails.
//
// The new contents go to a new file beside `target`, made without a name
// where the file system allows that. It gets the old file's permission bits,
// owner and group (a new file gets the usual bits, 0666 less the
// file-creation mask), is synced, named TemporaryFileName(target) and at
// once renamed over the old one, so a crash or a failure at any step leaves
// either the old file or the new one, whole. A failed step removes the new
// file again; a crash leaves none behind unless it comes between the naming
// and the rename (or anywhere after the creation where files cannot be made
// without a name). The folder's entries are synced after the rename, best
// effort: some file systems refuse that, and the file is already in place.
//
// The old file is overwritten in place where a new file cannot stand in for
// it: the folder allows no new file, the file has other hard links (which
// all see the change), or its owner or group cannot be given to a new file.
// That cannot keep the old contents whole through a crash. Where the new
// contents are shorter, `padded` gives what is written first, so that a
// crash before the cut leaves the new contents and lines without keys, and
// nothing of the old file's end.
bool ReplaceFileContents(FileSystem& file_system, const std::string& target, std::string_view bytes,
                         const PaddedContents& padded = {});

}  // namespace tovrate
