/*
 * Makes names for files that are still being written and recognises them again later.
 * TemporaryName appends the mark and 16 lowercase hex digits to a path, and IsTemporaryName tests
 * for just that ending, so the two must change together.
 */
#include "engine/temporary_name.h"

#include <sys/random.h>
#include <unistd.h>

#include <cstring>
#include <ctime>

namespace engine {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr size_t kTemporaryDigits = 16;

}  // namespace

std::string TemporaryName(const std::string& path) {
  unsigned char random[kTemporaryDigits / 2] = {};
  if (::getentropy(random, sizeof random) != 0) {
    // No random bytes: the process id and the clock still keep the name apart from other processes'.
    const auto mix = static_cast<unsigned long long>(::getpid()) << 40 ^ static_cast<unsigned long long>(::clock());
    // Eight random bytes are wanted and mix is eight bytes long, so the copy fills the array
    // exactly.
    std::memcpy(random, &mix, sizeof random);
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string name = path;
  name += kTemporaryMark;
  for (unsigned char byte : random) {
    name += kHex[byte >> 4];
    name += kHex[byte & 15];
  }
  return name;
}

bool IsTemporaryName(std::string_view name) {
  // The ending takes 5 + 16 = 21 characters, so a name needs at least 22: a bare ending with
  // nothing before it doesn't count.
  if (name.size() <= kTemporaryMark.size() + kTemporaryDigits) return false;
  const size_t mark = name.size() - kTemporaryDigits - kTemporaryMark.size();
  if (name.substr(mark, kTemporaryMark.size()) != kTemporaryMark) return false;
  for (char c : name.substr(mark + kTemporaryMark.size()))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace engine
