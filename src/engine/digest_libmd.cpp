// The browser build's digests: libmd's, built for it by tools/web/build_digest_lib.sh.
#include <md5.h>
#include <sha1.h>

#include <string_view>

#include "engine/digest.h"

namespace engine {

// Holds only the choice of algorithm. The hashing context lives inside each Compute call, so
// nothing carries over from one Hex to the next.
struct Digest::State {
  enum class Algorithm { kNone, kMd5, kSha1 } algorithm = Algorithm::kNone;
};

Digest::Digest(const char* algorithm) : state_(std::make_shared<State>()) {
  // A string_view can't be built from a null pointer, so null becomes an empty name. Like any
  // unknown name, it leaves kNone, and Hex then returns empty text.
  const std::string_view name = algorithm ? algorithm : "";
  if (name == "MD5") state_->algorithm = State::Algorithm::kMd5;
  if (name == "SHA1") state_->algorithm = State::Algorithm::kSha1;
}

namespace {

// Context is deduced from the three functions, Size from the array. final isn't told a length, so
// the array must be as long as the algorithm's digest.
template <class Context, size_t Size>
void Compute(void (*init)(Context*), void (*update)(Context*, const uint8_t*, size_t),
             void (*final)(uint8_t*, Context*), std::string_view bytes, uint8_t (&digest)[Size]) {
  Context context;
  init(&context);
  update(&context, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  final(digest, &context);
}

}  // namespace

std::string Digest::Hex(std::string_view bytes) const {
  switch (state_->algorithm) {
    case State::Algorithm::kMd5: {
      uint8_t digest[MD5_DIGEST_LENGTH];
      Compute(MD5Init, MD5Update, MD5Final, bytes, digest);
      return HexOf(digest, sizeof digest);
    }
    case State::Algorithm::kSha1: {
      uint8_t digest[SHA1_DIGEST_LENGTH];
      Compute(SHA1Init, SHA1Update, SHA1Final, bytes, digest);
      return HexOf(digest, sizeof digest);
    }
    case State::Algorithm::kNone:
      break;
  }
  return "";
}

}  // namespace engine
