// Message digests written as lowercase hexadecimal text.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct evp_md_st;
struct evp_md_ctx_st;

namespace engine {

// One digest algorithm, looked up once ("MD5", "SHA1"), with a context it
// reuses; copies share both, so use them from one thread.
class Digest {
 public:
  explicit Digest(const char* algorithm);
  // Empty when the algorithm is not available.
  std::string Hex(std::string_view bytes) const;

 private:
  std::shared_ptr<evp_md_st> md_;
  std::shared_ptr<evp_md_ctx_st> context_;
};

std::string Md5Hex(std::string_view bytes);   // 32 characters
std::string Sha1Hex(std::string_view bytes);  // 40 characters

}  // namespace engine
