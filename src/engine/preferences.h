// The preference store: named text and whole-number entries that persist
// between runs in a file of the data folder. Each change is written at once
// (atomically). A damaged file (not a JSON object, or larger than
// kMaxFileBytes) is reported, kept beside itself as <name>.damaged, and the
// store starts empty; the next change replaces the file. A file that could not
// be read (no permission, a read error; a pipe, a device or a folder there,
// which are never opened for reading) or whose copy could not be kept is
// never replaced during the run: the store works in memory and each change
// says so in one line.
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
  // Keeps the damaged file as <path>.damaged, or blocks saving when it can't; the end of the log line.
  std::string KeepDamaged();
  FileSystem& files_;
  Log& log_;
  std::string path_;
  std::map<std::string, std::variant<std::string, int>> entries_;
  std::string blocked_;  // why the file must not be replaced during this run; empty when it may
};

}  // namespace engine
