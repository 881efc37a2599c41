// What tells one state of a file from another without reading it: which file
// it is (device and inode), its size, its modification time and its change
// time. Another program can give a file back its old modification time, and
// a file made anew may get the inode of one just removed, but every write,
// truncation or rename moves the change time, and nothing can set it back.
// The access time is not part of it: reading a file changes nothing in it.
#pragma once

#include <sys/stat.h>

#include <cstdint>

namespace engine {

struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  int64_t size = 0;
  int64_t modifiedSeconds = 0;
  int64_t modifiedNanoseconds = 0;
  int64_t changedSeconds = 0;
  int64_t changedNanoseconds = 0;

  bool operator==(const FileIdentity&) const = default;
};

FileIdentity IdentityOf(const struct stat& st);

}  // namespace engine
