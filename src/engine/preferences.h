// The preference store: named text and whole-number entries that persist
// between runs in a file of the data folder. Each change is written at once
// (atomically). A damaged file is reported and the store starts empty; the
// damaged file is only replaced by the next change. Anything but a regular
// file of at most kMaxFileBytes counts as damaged and is never opened for
// reading (a pipe, a device, a folder).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <variant>

namespace engine {

class FileSystem;
class Log;

class PreferenceStore {
 public:
  static constexpr size_t kMaxFileBytes = 1u << 20;

  PreferenceStore(FileSystem& files, Log& log, std::string path);

  bool HasKey(const std::string& key) const { return entries_.count(key) != 0; }
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  int GetInt(const std::string& key, int fallback = 0) const;
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int value);
  void DeleteKey(const std::string& key);
  void DeleteAll();
  const std::string& path() const { return path_; }

 private:
  void Load();
  void Save();
  FileSystem& files_;
  Log& log_;
  std::string path_;
  std::map<std::string, std::variant<std::string, int>> entries_;
};

}  // namespace engine
