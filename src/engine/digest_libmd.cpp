// The browser build's digests: libmd's, built for it by tools/web/build_digest_lib.sh.
#include <md5.h>
#include <sha1.h>

#include <string_view>

#include "engine/digest.h"

namespace engine {

struct Digest::State {
  enum class Algorithm { kNone, kMd5, kSha1 } algorithm = Algorithm::kNone;
};

Digest::Digest(const char* algorithm) : state_(std::make_shared<State>()) {
  const std::string_view name = algorithm ? algorithm : "";
  if (name == "MD5") state_->algorithm = State::Algorithm::kMd5;
  if (name == "SHA1") state_->algorithm = State::Algorithm::kSha1;
}

std::string Digest::Hex(std::string_view bytes) const {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  switch (state_->algorithm) {
    case State::Algorithm::kMd5: {
      MD5_CTX context;
      uint8_t digest[MD5_DIGEST_LENGTH];
      MD5Init(&context);
      MD5Update(&context, data, bytes.size());
      MD5Final(digest, &context);
      return HexOf(digest, sizeof digest);
    }
    case State::Algorithm::kSha1: {
      SHA1_CTX context;
      uint8_t digest[SHA1_DIGEST_LENGTH];
      SHA1Init(&context);
      SHA1Update(&context, data, bytes.size());
      SHA1Final(digest, &context);
      return HexOf(digest, sizeof digest);
    }
    case State::Algorithm::kNone:
      break;
  }
  return "";
}

}  // namespace engine
