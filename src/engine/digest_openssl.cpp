// The desktop's digests: OpenSSL's.
#include <openssl/evp.h>

#include "engine/digest.h"

namespace engine {

struct Digest::State {
  // Each pointer carries its OpenSSL free function, so both objects go when the last Digest
  // sharing this state does.
  std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> md{nullptr, EVP_MD_free};
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context{nullptr, EVP_MD_CTX_free};
};

Digest::Digest(const char* algorithm) : state_(std::make_shared<State>()) {
  // An unknown algorithm leaves md null; Hex tests for that.
  state_->md.reset(EVP_MD_fetch(nullptr, algorithm, nullptr));
  state_->context.reset(EVP_MD_CTX_new());
}

std::string Digest::Hex(std::string_view bytes) const {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_MD_CTX* c = state_->context.get();
  // Init starts the shared context afresh, so one context serves call after call, even after a
  // failed one.
  if (!state_->md || !c || !EVP_DigestInit_ex(c, state_->md.get(), nullptr) ||
      !EVP_DigestUpdate(c, bytes.data(), bytes.size()) || !EVP_DigestFinal_ex(c, digest, &size))
    return "";
  return HexOf(digest, size);
}

}  // namespace engine
