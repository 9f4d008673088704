// Replacing a file's whole contents without ever leaving a half-written file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "settings/file_system.h"

namespace tovrate {

// The name of the new file that ReplaceFileContents fills beside the file
// `path` before putting it in its place: "<path>.tmp". One fixed name, so
// that an interrupted replace leaves at most one behind and the next one
// clears it.
std::string TemporaryFileName(const std::string& path);

// The file that writing `path` changes: `path` itself, or, where it is a
// symbolic link, the file at the end of its links (a relative link counts
// from the link's own folder). No value when the links go round in a loop
// or on for too long.
std::optional<std::string> FollowLinks(FileSystem& file_system, const std::string& path);

// Gives the file `path` the contents `bytes`, creating it when it is
// missing. Returns false when that cannot be done: the file exists but
// cannot be written (read-only), its folder is missing, the disk is full, or
// any step below fails.
//
// A symbolic link is followed (FollowLinks): its target is written and the
// link stays a link. The new contents go to a new file beside the target,
// TemporaryFileName(target), after a stale one of that name is removed. It
// gets the old file's permission bits, owner and group (a new file gets the
// usual bits, 0666 less the file-creation mask), is synced and then renamed
// over the old one, so a crash or a failure at any step leaves either the
// old file or the new one, whole. A failed step removes the new file again;
// a crash may leave it behind, beside an intact settings file. The folder's
// entries are synced after the rename, best effort: some file systems refuse
// that, and the file is already in place.
//
// The old file is overwritten in place (written from its start, cut to the
// new length, synced) where a new file cannot stand in for it: the folder
// allows no new file, the file has other hard links (which all see the
// change), or its owner or group cannot be given to a new file. That path
// cannot keep the old contents whole through a crash; it is taken only
// because a replace would break what the file is.
bool ReplaceFileContents(FileSystem& file_system, const std::string& path, std::string_view bytes);

}  // namespace tovrate
