/*
 * Holds the preferences in an in-memory map that answers every read, with a JSON file behind it.
 * The constructor loads the file once; after that a setter, or a delete that applies, changes the
 * map and rewrites the whole file from it. Loading and saving share blocked_: once loading has
 * filled it in, saving only logs, and changes last no longer than the run.
 */
#include "engine/preferences.h"

#include <nlohmann/json.hpp>

#include "engine/file_system.h"
#include "engine/kept_copy.h"
#include "engine/json_integer.h"
#include "engine/log.h"

namespace engine {

PreferenceStore::PreferenceStore(FileSystem& files, Log& log, std::string path)
    : files_(files), log_(log), path_(std::move(path)) {
  Load();
}

void PreferenceStore::Load() {
  const FileRead read = files_.ReadRegularFile(path_, kMaxFileBytes);
  // A missing file is no error: blocked_ stays empty, so the first change creates the file.
  if (read.missing) return;
  if (!read.bytes && !read.tooLarge) {
    // Not read (no permission, a read error, a pipe): it may hold the player's choices, so it stays as it is.
    blocked_ = "it could not be read when the game started: " + read.error;
    log_.Error("Preferences file " + path_ + " cannot be read (" + read.error +
               "); starting with no preferences, and the file is not replaced during this run");
    return;
  }
  // With exceptions off, malformed text parses to a discarded value, and a file over the size
  // limit becomes a null value; neither is an object, so both take the damaged-file path below.
  const auto json = read.bytes ? nlohmann::json::parse(*read.bytes, nullptr, false) : nlohmann::json();
  if (!json.is_object()) {
    const std::string why = read.bytes ? "is damaged" : "cannot be read (" + read.error + ")";
    log_.Error("Preferences file " + path_ + " " + why + "; starting with no preferences" + KeepDamaged());
    return;
  }
  // An entry ignored here is missing from entries_, so the next Save drops it from the file as
  // well.
  for (auto& [key, value] : json.items()) {
    if (value.is_string())
      entries_[key] = value.get<std::string>();
    else if (const auto number = WholeNumberIn<int>(value))
      entries_[key] = *number;
    else
      log_.Warning("Preference " + key + " has a value of an unknown kind and is ignored");
  }
}

std::string PreferenceStore::KeepDamaged() {
  // The next change replaces the file; what it held stays beside it, or, when it can't, in its place.
  const std::string copy = path_ + ".damaged";
  std::string error;
  if (!files_.KeepCopy(path_, copy, &error)) {
    blocked_ = "it was damaged and could not be kept as " + copy;
    return ", and it cannot be kept as " + copy + " (" + error + "): the file is not replaced during this run";
  }
  return ", and the file is kept as " + copy;
}

void PreferenceStore::Save() {
  if (!blocked_.empty()) {
    log_.Error("Preferences are not saved to " + path_ + ", so that what stands there is kept (" + blocked_ + ")");
    return;
  }
  nlohmann::json json = nlohmann::json::object();
  for (auto& [key, value] : entries_) {
    if (auto* s = std::get_if<std::string>(&value))
      json[key] = *s;
    else
      json[key] = std::get<int>(value);
  }
  std::string error;
  // A failed write leaves entries_ as changed, and the next change tries again with the whole map.
  if (!files_.WriteAtomic(path_, json.dump(), files_.durableWrites, &error))
    log_.Error("Cannot save preferences to " + path_ + ": " + error);
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return fallback;
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
  auto it = entries_.find(key);
  if (it == entries_.end()) return fallback;
  // Kinds are not converted: a key holding the text "7" gives the fallback here.
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return fallback;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
  entries_[key] = value;
  Save();
}

void PreferenceStore::SetInt(const std::string& key, int value) {
  entries_[key] = value;
  Save();
}

void PreferenceStore::DeleteKey(const std::string& key) {
  // erase returns 0 for a key that isn't there, which spares a file write.
  if (entries_.erase(key)) Save();
}

void PreferenceStore::DeleteAll() {
  entries_.clear();
  Save();
}

}  // namespace engine
