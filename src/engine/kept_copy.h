// Keeping a damaged file beside itself before the game replaces it, so that
// whoever wants to mend it by hand still has what it held.
//
// The copy is a second name for the very file (a hard link): it keeps the
// file's permissions and owner, needs no room on a full disk, and a link
// standing at the file's name is kept as that link, never followed to what it
// points at. Where the file system has no second names (the browser's), the
// file's bytes are copied instead, with its permissions; a link at the file's
// name is then not copied at all. Either way the copy replaces whatever stood
// under its name before (a link there is replaced, never written through); a
// folder under that name is not replaced, and then nothing is kept.
#pragma once

#include <string>

namespace engine {

// Puts the file at path also under copy; false, with error saying why, when it can't.
bool KeepCopy(const std::string& path, const std::string& copy, std::string* error);

// The copying KeepCopy falls back on: the bytes of the regular file at path, flushed, under copy.
bool KeepCopyOfBytes(const std::string& path, const std::string& copy, std::string* error);

}  // namespace engine
