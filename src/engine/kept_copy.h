// Keeping a damaged file beside itself before the game replaces it, so that
// whoever wants to mend it by hand still has what it held
// (FileSystem::KeepCopy and KeepCopyOfBytes, in file_system.h).
//
// The copy is a second name for the very file (a hard link): it keeps the
// file's permissions and owner, needs no room on a full disk, and a link
// standing at the file's name is kept as that link, never followed to what it
// points at. Where the file system has no second names (the browser's, or a
// FAT or exFAT stick through FUSE, which refuse the link), the file's bytes
// are copied instead, into a file created with its permissions (a file system
// that refuses to change permissions afterwards, as those sticks do, still
// gets the copy); a link at the file's name is then not copied at all. Either
// way the copy replaces whatever stood under its name before (a link there is
// replaced, never written through), a copy that already is a second name for
// the file is left as it is, a folder under that name is not replaced, and
// then nothing is kept. No temporary name is left behind.
#pragma once

#include "engine/file_system.h"
