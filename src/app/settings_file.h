// The settings file (--config, else assets/settings.json) is read within
// bounds: a regular file (a link to one counts) of at most kMaxSettingsBytes
// whose JSON nests at most kMaxSettingsDepth deep. A pipe or a device there is
// never opened. Anything else gives the built-in settings (an empty object)
// and one error line that says why.
#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class FileSystem;
class Log;
}  // namespace engine

namespace app {

constexpr size_t kMaxSettingsBytes = 1u << 20;
constexpr int kMaxSettingsDepth = 64;

nlohmann::json ReadSettingsFile(const engine::FileSystem& files, const std::string& path, engine::Log& log);

}  // namespace app
