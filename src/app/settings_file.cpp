/*
 * Runs its checks in order, from the read to the top-level type, and stops at the first that
 * fails. Nesting is measured on the raw bytes, so text that is too deep never reaches the parser.
 */
#include "app/settings_file.h"

#include "engine/file_system.h"
#include "engine/log.h"
#include "notifications/pull_answer.h"

namespace app {

nlohmann::json ReadSettingsFile(const engine::FileSystem& files, const std::string& path, engine::Log& log) {
  auto refuse = [&](const std::string& why) {
    log.Error("Settings file " + path + " cannot be read (" + why + "); using the built-in settings");
    return nlohmann::json::object();
  };
  const engine::FileRead read = files.ReadRegularFile(path, kMaxSettingsBytes);
  if (read.missing) return refuse("there is no such file");
  if (!read.bytes) return refuse(read.error);
  if (notifications::NestingDepth(*read.bytes, kMaxSettingsDepth) > kMaxSettingsDepth)
    return refuse("it nests deeper than " + std::to_string(kMaxSettingsDepth) + " levels");
  // With exceptions turned off, malformed text gives a discarded value to test instead of a throw.
  auto json = nlohmann::json::parse(*read.bytes, nullptr, false);
  if (json.is_discarded()) return refuse("it is not JSON");
  if (!json.is_object()) return refuse("it is not a JSON object");
  return json;
}

}  // namespace app
