// Until the shared code builds with emscripten's clang 14 / libc++ 13 by
// itself, the browser build force-includes this: the few missing pieces,
// kept out of the shared files.
#pragma once
#ifdef __cplusplus
#include <cerrno>

// No swap of two names in the browser's file system: the plain rename is used.
#include <fcntl.h>
#ifndef RENAME_EXCHANGE
#define RENAME_EXCHANGE 2
inline int renameat2(int, const char*, int, const char*, unsigned) {
  errno = ENOSYS;
  return -1;
}
#endif

#endif
