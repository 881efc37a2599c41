// The file layer on a FAT or exFAT stick through FUSE: a second name for a
// file is refused (link, EPERM), and so is a change of permissions (fchmod,
// ENOSYS). Everything else is the real file layer.
#pragma once

#include <cerrno>
#include <string>

#include "engine/file_system.h"

namespace cqtest {

class FatStickFiles : public engine::FileSystem {
 protected:
  int LinkFile(const std::string&, const std::string&) override {
    errno = EPERM;
    return -1;
  }
  int ChangeMode(int, unsigned) override {
    errno = ENOSYS;
    return -1;
  }
};

}  // namespace cqtest
