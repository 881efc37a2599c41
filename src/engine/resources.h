// Built-in resources shipped in the assets folder, read by a path relative to
// it ("Languages/en" finds "Languages/en" or "Languages/en.txt"). Paths that
// would leave the assets folder are refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileSystem;

class Resources {
 public:
  Resources(FileSystem& files, std::string root) : files_(files), root_(std::move(root)) {}
  std::optional<std::string> LoadText(std::string_view path) const;
  // Full path of an asset file, or nullopt when it is missing or the path is unsafe.
  std::optional<std::string> Locate(std::string_view path) const;
  const std::string& root() const { return root_; }
  static bool IsSafeRelativePath(std::string_view path);

 private:
  FileSystem& files_;
  std::string root_;
};

}  // namespace engine
