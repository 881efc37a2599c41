/*
 * Turns a relative asset path into a file under the root and reads it, checking the path's text
 * before the disk is asked about it.
 */
#include "engine/resources.h"

#include "engine/file_system.h"

namespace engine {

bool Resources::IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
  size_t start = 0;
  // The <= lets a trailing slash produce one last empty part, so "a/" is refused. Parts are
  // compared whole: "a..b" passes, "a/../b" doesn't.
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    if (part == ".." || part == "." || part.empty()) return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::optional<std::string> Resources::Locate(std::string_view path) const {
  if (!IsSafeRelativePath(path)) return std::nullopt;
  const std::string full = JoinPath(root_, path);
  // A folder of the same name doesn't count, so the ".txt" file beside it is still found.
  if (files_.Exists(full) && !files_.IsDirectory(full)) return full;
  if (files_.Exists(full + ".txt")) return full + ".txt";
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  const auto full = Locate(path);
  if (!full) return std::nullopt;
  return files_.ReadAll(*full);
}

}  // namespace engine
