// A file layer that reads the paths it is given as files the game has no
// permission to read (the tests run as root, who may read any file).
#pragma once

#include <set>
#include <string>

#include "engine/file_system.h"

namespace cqtest {

class UnreadableFiles : public engine::FileSystem {
 public:
  std::set<std::string> unreadable;
  engine::FileRead ReadRegularFile(const std::string& path, size_t maxBytes) const override {
    if (!unreadable.count(path)) return FileSystem::ReadRegularFile(path, maxBytes);
    engine::FileRead read;
    read.error = "Permission denied";
    return read;
  }
};

}  // namespace cqtest
