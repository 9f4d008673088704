// Replacing a file's whole contents without ever leaving a half-written file.
#pragma once

#include <string>
#include <string_view>

#include "settings/file_system.h"

namespace tovrate {

// Gives the file `path` the contents `bytes`, creating it when it is
// missing. Returns false when that cannot be done: the file exists but
// cannot be written (read-only), its folder is missing, the disk is full, or
// any step below fails.
//
// The new contents go to a new file beside the old one (same folder, named
// "<path>.tmp-<random>"), which gets the old file's permission bits (a new
// file gets the usual ones, 0666 less the file-creation mask), is synced and
// then renamed over the old one, so a crash or a failure at any step leaves
// either the old file or the new one, whole. A failed step removes the new
// file again; a crash may leave it behind, beside an intact settings file.
// The folder's entries are synced after the rename, best effort: some file
// systems refuse that, and the file is already in place.
//
// Where the folder allows no new file but the old file is writable, the
// file is overwritten in place (written from its start, cut to the new
// length, synced). That path cannot keep the old contents whole through a
// crash; it is taken only because nothing else could be written at all.
bool ReplaceFileContents(FileSystem& file_system, const std::string& path, std::string_view bytes);

}  // namespace tovrate
