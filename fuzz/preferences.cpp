// The preference store's file, whatever it holds: loading never crashes, and
// what the store writes back it reads again as the same entries.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/file_system.h"
#include "engine/log.h"
#include "engine/preferences.h"

namespace {

// One file in memory: reads see it, writes replace it.
class MemoryFile : public engine::FileSystem {
 public:
  std::string bytes;
  engine::FileRead ReadRegularFile(const std::string&, size_t) const override { return {bytes, false, ""}; }
  void WriteAtomicAll(std::span<engine::FileWrite> files, bool) override {
    for (engine::FileWrite& file : files) {
      bytes = file.bytes;
      file.written = true;
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log log;
  log.SetStderr(false);
  MemoryFile file;
  file.bytes.assign(reinterpret_cast<const char*>(data), size);
  engine::PreferenceStore first(file, log, "preferences.json");
  first.SetInt("_language_index", 1);  // writes every entry the store took
  const std::string written = file.bytes;
  engine::PreferenceStore second(file, log, "preferences.json");
  second.SetInt("_language_index", 1);
  if (file.bytes != written) __builtin_trap();
  return 0;
}
