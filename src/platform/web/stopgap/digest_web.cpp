// Until the browser build has a digest library: no digests (signed requests fail at the service).
#include "engine/digest.h"

namespace engine {
Digest::Digest(const char*) {}
std::string Digest::Hex(std::string_view) const { return {}; }
std::string Md5Hex(std::string_view) { return {}; }
std::string Sha1Hex(std::string_view) { return {}; }
}  // namespace engine
