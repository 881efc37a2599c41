// Message digests written as lowercase hexadecimal text. The desktop build
// computes them with OpenSSL, the browser build with libmd
// (tools/web/build_digest_lib.sh); the build picks one.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// One digest algorithm, looked up once ("MD5", "SHA1"); copies share what
// the library keeps of it, so use them from one thread.
class Digest {
 public:
  explicit Digest(const char* algorithm);
  // Empty when the algorithm is not available.
  std::string Hex(std::string_view bytes) const;

 private:
  struct State;  // the library's, in its own file
  static std::string HexOf(const unsigned char* digest, size_t size);
  std::shared_ptr<State> state_;
};

std::string Md5Hex(std::string_view bytes);   // 32 characters
std::string Sha1Hex(std::string_view bytes);  // 40 characters

}  // namespace engine
