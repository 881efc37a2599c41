// Until the shared code builds with emscripten's clang 14 / libc++ 13 by
// itself, the browser build force-includes this: the few missing pieces,
// kept out of the shared files.
#pragma once
#ifdef __cplusplus
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

// No swap of two names in the browser's file system: the plain rename is used.
#include <fcntl.h>
#ifndef RENAME_EXCHANGE
#define RENAME_EXCHANGE 2
inline int renameat2(int, const char*, int, const char*, unsigned) {
  errno = ENOSYS;
  return -1;
}
#endif

// Shortest text of a float that reads back as the same float.
namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) {
  char buf[48];
  int n = 0;
  for (int precision = 1; precision <= 9; ++precision) {
    n = std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  if (n < 0 || n > last - first) return {last, errc::value_too_large};
  std::memcpy(first, buf, static_cast<size_t>(n));
  return {first + n, errc{}};
}
}  // namespace std
#endif
