// Small files written whole: by way of one temporary file beside the file,
// the file's name followed by ".tmp", renamed over it. The file is always
// whole, and a write cut off (a kill, a full disk) leaves at most that one
// temporary file, which the next write or the next start removes. The
// temporary file is made exclusively, never through a link, and locked while
// it is written, so two copies of the game writing at once cannot mix their
// files; the one that comes second fails. Where a directory stands at the
// temporary name, one of two others (".tmp1", ".tmp2") is used instead, so
// that saving goes on; the directory is left as it is.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace lumora {

// The steps of a write, in order; `after_step` (for tests) is called after each.
enum class WriteStep { StaleRemoved, Created, Locked, Written, Synced, Renamed, Closed };

// False on any failure; the file is then as it was.
bool write_whole_file(const std::filesystem::path& path, std::string_view text,
                      const std::function<void(WriteStep)>& after_step = {});

// The same, for a file that is not there yet: the whole file appears at its
// name at once, or nothing does (never an empty file). False with errno
// EEXIST when a file came to be at the name meanwhile; it is left as it is.
bool create_whole_file(const std::filesystem::path& path, std::string_view text,
                       const std::function<void(WriteStep)>& after_step = {});

// The temporary file of a write that was cut off, when one is left (its
// first name; the others are tidied with it).
std::filesystem::path temp_path_for(const std::filesystem::path& path);

// Removes the temporary files a write cut off left, unless another copy of
// the game is writing one right now (then false). A directory at a
// temporary name is left as it is.
bool remove_stale_temp(const std::filesystem::path& path);

}  // namespace lumora
