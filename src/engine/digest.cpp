#include "engine/digest.h"

#include <openssl/evp.h>

namespace engine {

Digest::Digest(const char* algorithm)
    : md_(EVP_MD_fetch(nullptr, algorithm, nullptr), EVP_MD_free), context_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {}

std::string Digest::Hex(std::string_view bytes) const {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_MD_CTX* c = context_.get();
  if (!md_ || !c || !EVP_DigestInit_ex(c, md_.get(), nullptr) || !EVP_DigestUpdate(c, bytes.data(), bytes.size()) ||
      !EVP_DigestFinal_ex(c, digest, &size))
    return "";
  static const char kHex[] = "0123456789abcdef";
  std::string text(size * 2, '0');
  for (unsigned int i = 0; i < size; ++i) {
    text[2 * i] = kHex[digest[i] >> 4];
    text[2 * i + 1] = kHex[digest[i] & 15];
  }
  return text;
}

std::string Md5Hex(std::string_view bytes) { return Digest("MD5").Hex(bytes); }
std::string Sha1Hex(std::string_view bytes) { return Digest("SHA1").Hex(bytes); }

}  // namespace engine
